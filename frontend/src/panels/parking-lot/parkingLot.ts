// The parked items as every view sees them, and what the panel's list does
// with a row before the back end has answered.
import type { ItemStatus, ParkingLotItem } from "../../api/types";

/** A stored item as the views hold it: its creation time also as ISO text, without `resolvedAt`. */
export type CachedParkingLotItem = Omit<ParkingLotItem, "resolvedAt"> & { createdAt: string; updatedAt: string };

export interface MenuOption<T extends string = string> {
  value: T;
  label: string;
}

export const ITEM_STATUS_OPTIONS: readonly MenuOption<ItemStatus>[] = [
  { value: "new", label: "New" },
  { value: "in-progress", label: "In Progress" },
  { value: "done", label: "Done" },
];

export function normalizeParkingLotItem(item: ParkingLotItem): CachedParkingLotItem {
  const iso = new Date(item.timestamp).toISOString();
  return {
    id: item.id,
    text: item.text,
    timestamp: item.timestamp,
    status: item.status,
    itemStatus: item.itemStatus ?? null,
    category: item.category ?? null,
    tags: item.tags ?? [],
    action: item.action ?? null,
    sessionId: item.sessionId ?? null,
    createdAt: iso,
    updatedAt: iso,
  };
}

/** The text to park or save, or null when there is nothing but blanks. */
export function parkableText(input: string): string | null {
  const text = input.trim();
  return text === "" ? null : text;
}

/** The list right after a status is chosen: "done" takes the row away, any other status is shown at once. */
export function withItemStatus(
  items: readonly CachedParkingLotItem[],
  id: string,
  itemStatus: ItemStatus,
): CachedParkingLotItem[] {
  if (itemStatus === "done") return items.filter((item) => item.id !== id);
  return items.map((item) => (item.id === id ? { ...item, itemStatus } : item));
}
