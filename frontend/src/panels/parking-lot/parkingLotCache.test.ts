// The cache keeps what the back end last listed, normalised; a failed read or a
// failed change leaves it as it was.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { removeFakeBridge } from "../../test/fakeBridge";
import { normalizeParkingLotItem } from "./parkingLot";
import {
  addToParkingLot,
  completeParkingLotItem,
  getCachedParkingLotItems,
  loadNextSessionItems,
  refreshParkingLotCache,
} from "./parkingLotCache";
import { installParkingLotStore, storedItem, type ParkingLotStore } from "./testStore";

let store: ParkingLotStore;
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(async () => {
  store = installParkingLotStore([storedItem("a1", "older"), storedItem("a2", "newer", { action: "next-session" })]);
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
  await refreshParkingLotCache();
});
afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
});

const cachedTexts = () => getCachedParkingLotItems().map((item) => item.text);

describe("normalizeParkingLotItem", () => {
  it("keeps the record's fields in order, fills missing tags, drops resolvedAt and dates both stamps from the timestamp", () => {
    const record = { ...storedItem("x1", "call the bank", { itemStatus: "in-progress" }), resolvedAt: "2024-05-02T00:00:00Z" };
    const withoutTags = { ...record, tags: null } as unknown as typeof record;
    const item = normalizeParkingLotItem(withoutTags);
    const iso = new Date(record.timestamp).toISOString();
    expect(Object.keys(item)).toEqual([
      "id", "text", "timestamp", "status", "itemStatus", "category", "tags", "action", "sessionId", "createdAt", "updatedAt",
    ]);
    expect(item).toMatchObject({ itemStatus: "in-progress", tags: [], createdAt: iso, updatedAt: iso });
  });
});

describe("the cache", () => {
  it("holds the open items newest first and follows each change", async () => {
    expect(cachedTexts()).toEqual(["newer", "older"]);
    const added = await addToParkingLot("newest");
    expect(added.text).toBe("newest");
    expect(cachedTexts()).toEqual(["newest", "newer", "older"]);
    await completeParkingLotItem("a1");
    expect(cachedTexts()).toEqual(["newest", "newer"]);
  });

  it("keeps its last list when a reload fails", async () => {
    store.fail("get_active_parking_lot_items", "database is locked");
    await expect(refreshParkingLotCache()).resolves.toHaveLength(2);
    expect(errors).toHaveBeenCalledWith("Failed to refresh parking lot cache:", "database is locked");
  });

  it("is not reloaded when a change fails, and the change rejects", async () => {
    store.fail("add_parking_lot_item", "disk full");
    await expect(addToParkingLot("lost")).rejects.toBe("disk full");
    expect(store.fake.invoke.mock.calls.filter(([cmd]) => cmd === "get_active_parking_lot_items")).toHaveLength(1);
  });

  it("reads the next session's items normalised without caching them", async () => {
    const next = await loadNextSessionItems();
    expect(next.map((item) => [item.text, item.createdAt])).toEqual([["newer", new Date(next[0].timestamp).toISOString()]]);
    expect(cachedTexts()).toEqual(["newer", "older"]);
  });
});
