// The page's one copy of the open parked items, newest first. Every view reads
// it; every change goes to the back end first and then reloads it, so the copy
// only ever holds what the back end last said. The first load starts when this
// module is imported, before the App mounts.
import { backendApi } from "../../api/backendApi";
import type { ItemStatus, ParkingLotItemUpdate } from "../../api/types";
import { normalizeParkingLotItem, type CachedParkingLotItem } from "./parkingLot";

let cache: CachedParkingLotItem[] = [];

/** Several reloads may be under way at once; whichever answers last wins. */
export async function refreshParkingLotCache(): Promise<CachedParkingLotItem[]> {
  try {
    const items = await backendApi.getActiveParkingLotItems();
    cache = items.map(normalizeParkingLotItem);
  } catch (error) {
    console.error("Failed to refresh parking lot cache:", error);
  }
  return cache;
}

export const reloadParkingLot = refreshParkingLotCache;

export function getCachedParkingLotItems(): CachedParkingLotItem[] {
  return cache;
}

export async function addToParkingLot(text: string): Promise<CachedParkingLotItem> {
  const item = await backendApi.addParkingLotItem(text);
  await refreshParkingLotCache();
  return normalizeParkingLotItem(item);
}

export async function updateParkingLotEntry(id: string, updates: ParkingLotItemUpdate): Promise<void> {
  await backendApi.updateParkingLotItem(id, updates);
  await refreshParkingLotCache();
}

export const editParkingLotText = (id: string, text: string) => updateParkingLotEntry(id, { text });

export const setParkingLotItemStatus = (id: string, itemStatus: ItemStatus) =>
  updateParkingLotEntry(id, { itemStatus });

export const completeParkingLotItem = (id: string) =>
  updateParkingLotEntry(id, { status: "COMPLETED", itemStatus: "done" });

export async function removeParkingLotItem(id: string): Promise<void> {
  await backendApi.deleteParkingLotItem(id);
  await refreshParkingLotCache();
}

/** The items planned for the next session; read fresh each time, never cached. */
export async function loadNextSessionItems(): Promise<CachedParkingLotItem[]> {
  const items = await backendApi.getNextSessionItems();
  return items.map(normalizeParkingLotItem);
}

void refreshParkingLotCache();
