// Carrying the interrupted session's thoughts over to the resumed one.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getCachedParkingLotItems } from "../panels/parking-lot/parkingLotCache";
import { installParkingLotStore, storedItem, type ParkingLotStore } from "../panels/parking-lot/testStore";
import { removeFakeBridge } from "../test/fakeBridge";
import { carryOverParkedThoughts } from "./parkedThoughts";

let store: ParkingLotStore;
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  store = installParkingLotStore([
    storedItem("item-1", "first", { sessionId: "interrupted" }),
    storedItem("item-2", "second", { sessionId: "interrupted" }),
    storedItem("item-3", "unlinked"),
    storedItem("item-4", "done in it", { sessionId: "interrupted", status: "COMPLETED" }),
  ]);
  vi.spyOn(console, "log").mockImplementation(() => {});
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
});

const links = () => store.rows.map((r) => r.sessionId);

describe("carrying parked thoughts over to a resumed session", () => {
  it("links the interrupted session's open thoughts to the resumed one, and the cache shows it", async () => {
    await carryOverParkedThoughts("interrupted", "resumed");
    expect(links()).toEqual(["resumed", "resumed", null, "interrupted"]);
    expect(getCachedParkingLotItems().filter((item) => item.sessionId === "resumed").map((item) => item.id)).toEqual(["item-2", "item-1"]);
  });

  it("a thought that cannot be linked is logged and the others are still linked", async () => {
    const parkingLot = store.fake.invoke.getMockImplementation()!;
    store.fake.invoke.mockImplementation((cmd, args) =>
      cmd === "update_parking_lot_item" && (args as { id: string }).id === "item-2" ? Promise.reject("database is locked") : parkingLot(cmd, args),
    );
    await carryOverParkedThoughts("interrupted", "resumed");
    expect(links()).toEqual(["resumed", "interrupted", null, "interrupted"]);
    expect(errors).toHaveBeenCalledWith("[Recovery] Failed to link parked thought to resumed session:", "database is locked");
  });

  it("with nothing parked in the interrupted session, only reads", async () => {
    await carryOverParkedThoughts("never-parked", "resumed");
    expect(store.changes()).toEqual([]);
  });
});
