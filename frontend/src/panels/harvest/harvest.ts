// The harvest's rules: which parked items it lists, the choices it offers for
// each, what an untouched item stands for, and the commands a finished harvest
// sends, one after another.
import type { ItemAction, ItemCategory } from "../../api/types";
import type { CachedParkingLotItem } from "../parking-lot/parkingLot";
import { reloadParkingLot, removeParkingLotItem, updateParkingLotEntry } from "../parking-lot/parkingLotCache";

export interface HarvestDecision {
  id: string;
  category: ItemCategory;
  tags: string[];
  action: ItemAction;
}

export type Choice = Omit<HarvestDecision, "id">;

export const HARVEST_TAGS = ["urgent", "follow-up", "research", "creative", "admin", "personal"] as const;

export const CATEGORY_CHOICES: readonly { value: ItemCategory; label: string }[] = [
  { value: "task", label: "Task" },
  { value: "idea", label: "Idea" },
  { value: "reminder", label: "Reminder" },
  { value: "distraction", label: "Distraction" },
];

export const ACTION_CHOICES: readonly { value: ItemAction; label: string; title: string; note: string }[] = [
  {
    value: "next-session",
    label: "Add to Next Session",
    title: "Auto-show in next session's parking lot selection",
    note: "Will auto-appear in next session",
  },
  {
    value: "keep",
    label: "Keep in List",
    title: "Keep available in parking lot (manual selection)",
    note: "Stays available for manual selection",
  },
  {
    value: "delete",
    label: "Delete",
    title: "Permanently remove from parking lot",
    note: "Will be removed permanently",
  },
];

export const DEFAULT_CHOICE: Readonly<Choice> = { category: "task", tags: [], action: "keep" };

export type Choices = Readonly<Record<string, Choice>>;

/** The items of the session given, or every cached item when none is given. */
export function harvestItems(cache: readonly CachedParkingLotItem[], sessionId?: string | null): CachedParkingLotItem[] {
  return sessionId ? cache.filter((item) => item.sessionId === sessionId) : [...cache];
}

export function choiceFor(choices: Choices, id: string): Choice {
  return choices[id] ?? DEFAULT_CHOICE;
}

/** One change to an item's choice; what it does not name stays as it was, or at its default. */
export function withChoice(choices: Choices, id: string, change: Partial<Choice>): Choices {
  return { ...choices, [id]: { ...choiceFor(choices, id), ...change } };
}

export function toggledTags(tags: readonly string[], tag: string): string[] {
  return tags.includes(tag) ? tags.filter((t) => t !== tag) : [...tags, tag];
}

/** One decision for every listed item, in list order. */
export function decisionsFor(items: readonly CachedParkingLotItem[], choices: Choices): HarvestDecision[] {
  return items.map(({ id }) => ({ id, ...choiceFor(choices, id) }));
}

/** Waits for each command and its reload before the next; a failure stops here and leaves earlier ones applied. */
export async function applyHarvest(decisions: readonly HarvestDecision[]): Promise<void> {
  for (const { id, category, tags, action } of decisions) {
    if (action === "delete") await removeParkingLotItem(id);
    else await updateParkingLotEntry(id, { category, tags, action });
  }
  await reloadParkingLot();
}
