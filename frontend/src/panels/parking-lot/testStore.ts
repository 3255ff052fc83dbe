// The back end's parking lot as the panels' tests see it: the five commands
// answer from an in-memory table the way the stored items behave (open items
// newest first, present update fields replace stored ones), and a test can make
// any one command fail.
import type { ParkingLotItem } from "../../api/types";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";

export interface ParkingLotStore {
  fake: FakeBridge;
  rows: ParkingLotItem[];
  /** Makes every later call of `cmd` reject with `error`. */
  fail(cmd: string, error: string): void;
  /** The commands that changed something, with their arguments, in order. */
  changes(): [string, unknown][];
}

const READS = new Set(["get_active_parking_lot_items", "get_next_session_items"]);

export function storedItem(id: string, text: string, extra: Partial<ParkingLotItem> = {}): ParkingLotItem {
  return {
    id,
    text,
    timestamp: Date.UTC(2024, 4, 1, 9, Number(id.replace(/\D/g, "") || 0)),
    status: "OPEN",
    itemStatus: null,
    category: null,
    tags: [],
    action: null,
    sessionId: null,
    resolvedAt: null,
    ...extra,
  };
}

export function installParkingLotStore(initial: ParkingLotItem[] = []): ParkingLotStore {
  const fake = installFakeBridge();
  const failures = new Map<string, string>();
  let next = 100;
  const store: ParkingLotStore = {
    fake,
    rows: initial.map((item) => ({ ...item })),
    fail: (cmd, error) => void failures.set(cmd, error),
    changes: () =>
      fake.invoke.mock.calls.filter(([cmd]) => !READS.has(cmd)).map(([cmd, args]) => [cmd, args]),
  };
  const open = () => store.rows.filter((r) => r.status === "OPEN").sort((a, b) => b.timestamp - a.timestamp);
  const answer = (cmd: string, args: Record<string, unknown>): unknown => {
    switch (cmd) {
      case "get_active_parking_lot_items":
        return open().map((r) => ({ ...r }));
      case "get_next_session_items":
        return open().filter((r) => r.action === "next-session").map((r) => ({ ...r }));
      case "add_parking_lot_item": {
        const row = storedItem(`item-${next}`, args.text as string, { timestamp: Date.UTC(2024, 5, 1) + next++ });
        store.rows.push(row);
        return { ...row };
      }
      case "update_parking_lot_item": {
        const row = store.rows.find((r) => r.id === args.id);
        if (!row) throw `Parking lot item not found: ${String(args.id)}`;
        for (const [key, value] of Object.entries(args.updates as object)) {
          if (value !== null && value !== undefined) Object.assign(row, { [key]: value });
        }
        return null;
      }
      case "delete_parking_lot_item":
        store.rows = store.rows.filter((r) => r.id !== args.id);
        return null;
      default:
        return null;
    }
  };
  fake.invoke.mockImplementation(async (cmd, args) => {
    const failure = failures.get(cmd);
    if (failure !== undefined) throw failure;
    return answer(cmd, (args ?? {}) as Record<string, unknown>);
  });
  return store;
}
