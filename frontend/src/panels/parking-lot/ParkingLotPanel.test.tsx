// The parking-lot panel against an in-memory back end: what each operation
// sends, what the row shows at once and what the cache holds afterwards.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { removeFakeBridge } from "../../test/fakeBridge";
import { ParkingLotPanel } from "./ParkingLotPanel";
import { getCachedParkingLotItems, refreshParkingLotCache } from "./parkingLotCache";
import { installParkingLotStore, storedItem, type ParkingLotStore } from "./testStore";

const PLACEHOLDER = "Type a thought, task, or idea... (Press Enter)";

let store: ParkingLotStore;

beforeEach(async () => {
  store = installParkingLotStore([storedItem("i1", "email Sam"), storedItem("i2", "book dentist")]);
  await refreshParkingLotCache();
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

async function open(sessionId?: string | null) {
  const handlers = { onClose: vi.fn(), onItemsChange: vi.fn() };
  render(<ParkingLotPanel isOpen sessionId={sessionId} {...handlers} />);
  await act(async () => {});
  store.fake.invoke.mockClear();
  return handlers;
}

const rows = () => screen.queryAllByRole("listitem").map((row) => row.querySelector("span.flex-1")?.textContent);
const rowOf = (text: string) => screen.getByText(text).closest("li") as HTMLElement;
const cachedTexts = () => getCachedParkingLotItems().map((item) => item.text);
const field = () => screen.getByPlaceholderText(PLACEHOLDER) as HTMLInputElement;

async function type(input: HTMLInputElement, text: string, key: string) {
  fireEvent.change(input, { target: { value: text } });
  await act(async () => void fireEvent.keyDown(input, { key }));
}

async function chooseStatus(text: string, label: string) {
  const row = rowOf(text);
  fireEvent.click(within(row).getByRole("button", { expanded: false }));
  await act(async () => void fireEvent.click(screen.getByRole("menuitem", { name: label })));
}

describe("opening", () => {
  it("shows its header, the field and the cached items newest first", async () => {
    await open();
    expect(screen.getByText("PARKING LOT")).toBeTruthy();
    expect(screen.getByText("manage your captured thoughts")).toBeTruthy();
    expect(screen.getByText("Your Items")).toBeTruthy();
    expect(rows()).toEqual(["book dentist", "email Sam"]);
  });

  it("says so when nothing is parked, and its ✕ closes it", async () => {
    store.rows = [];
    await refreshParkingLotCache();
    const { onClose } = await open();
    expect(screen.getByText("No items in parking lot yet")).toBeTruthy();
    expect(screen.queryByText("Your Items")).toBeNull();
    fireEvent.click(screen.getByText("✕"));
    expect(onClose).toHaveBeenCalledOnce();
  });
});

describe("adding with Enter", () => {
  it.each([
    ["blanks only do nothing", "   ", [], "   "],
    ["the text is stored without its surrounding blanks", "  call the plumber ", [["add_parking_lot_item", { text: "call the plumber" }]], ""],
  ])("%s", async (_, typed, sent, left) => {
    const { onItemsChange } = await open();
    await type(field(), typed, "Enter");
    expect(store.changes()).toEqual(sent);
    expect(field().value).toBe(left);
    if (sent.length) {
      expect(rows()[0]).toBe("call the plumber");
      await waitFor(() => expect(onItemsChange).toHaveBeenCalledOnce());
    } else {
      expect(onItemsChange).not.toHaveBeenCalled();
    }
  });

  it.each([
    ["during a session links the thought to it", "session-7", [
      ["add_parking_lot_item", { text: "idea" }],
      ["update_parking_lot_item", { id: "item-100", updates: { sessionId: "session-7" } }],
    ]],
    ["outside a session only adds it", null, [["add_parking_lot_item", { text: "idea" }]]],
  ])("%s", async (_, sessionId, sent) => {
    await open(sessionId);
    await type(field(), "idea", "Enter");
    expect(store.changes()).toEqual(sent);
    expect(getCachedParkingLotItems()[0]).toMatchObject({ text: "idea", sessionId });
  });
});

describe("adding once", () => {
  it("a refused session link is logged, yet the field clears and the list shows the thought", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    store.fail("update_parking_lot_item", "database is locked");
    const { onItemsChange } = await open("session-7");
    await type(field(), "idea", "Enter");
    expect(errors).toHaveBeenCalledWith("Failed to link parking lot item to session:", "database is locked");
    expect(field().value).toBe("");
    expect(rows()[0]).toBe("idea");
    await waitFor(() => expect(onItemsChange).toHaveBeenCalledOnce());
    expect(store.changes().filter(([cmd]) => cmd === "add_parking_lot_item")).toHaveLength(1);
  });

  it("a second Enter while the add is under way adds nothing", async () => {
    await open("session-7");
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    const answer = store.fake.invoke.getMockImplementation()!;
    store.fake.invoke.mockImplementation(async (cmd, args) => {
      if (cmd === "add_parking_lot_item") await held;
      return answer(cmd, args);
    });
    fireEvent.change(field(), { target: { value: "idea" } });
    fireEvent.keyDown(field(), { key: "Enter" });
    fireEvent.keyDown(field(), { key: "Enter" });
    await act(async () => release());
    expect(store.changes()).toEqual([
      ["add_parking_lot_item", { text: "idea" }],
      ["update_parking_lot_item", { id: "item-100", updates: { sessionId: "session-7" } }],
    ]);
    expect(field().value).toBe("");
  });
});

describe("editing in the row", () => {
  it.each([
    ["Enter saves the trimmed text", (input: HTMLInputElement) => type(input, " email Sam and Ana ", "Enter"), "email Sam and Ana"],
    ["✓ saves", async (input: HTMLInputElement) => {
      fireEvent.change(input, { target: { value: "email Ana" } });
      await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    }, "email Ana"],
    ["Escape keeps the text", (input: HTMLInputElement) => type(input, "changed", "Escape"), null],
    ["✕ keeps the text", async (input: HTMLInputElement) => {
      fireEvent.change(input, { target: { value: "changed" } });
      fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    }, null],
    ["a blank text is not saved and the editor stays", (input: HTMLInputElement) => type(input, "  ", "Enter"), null],
  ])("%s", async (name, act_, saved) => {
    const { onItemsChange } = await open();
    fireEvent.click(within(rowOf("email Sam")).getByTitle("Edit"));
    await act_(screen.getByRole("textbox", { name: "Edit item" }) as HTMLInputElement);
    const editorOpen = screen.queryByRole("textbox", { name: "Edit item" }) !== null;
    if (saved) {
      expect(store.changes()).toEqual([["update_parking_lot_item", { id: "i1", updates: { text: saved } }]]);
      expect(rows()).toEqual(["book dentist", saved]);
      expect(editorOpen).toBe(false);
      await waitFor(() => expect(onItemsChange).toHaveBeenCalledOnce());
    } else {
      expect(store.changes()).toEqual([]);
      expect(editorOpen).toBe(name.startsWith("a blank"));
      expect(onItemsChange).not.toHaveBeenCalled();
    }
  });
});

describe("status and delete", () => {
  it("done takes the row away at once and completes the item for good", async () => {
    const { onItemsChange } = await open();
    await chooseStatus("email Sam", "Done");
    expect(rows()).toEqual(["book dentist"]);
    expect(store.changes()).toEqual([["update_parking_lot_item", { id: "i1", updates: { status: "COMPLETED", itemStatus: "done" } }]]);
    expect(cachedTexts()).toEqual(["book dentist"]);
    await waitFor(() => expect(onItemsChange).toHaveBeenCalledOnce());
  });

  it("in progress keeps the row, with a cyan pill", async () => {
    await open();
    await chooseStatus("email Sam", "In Progress");
    const pill = within(rowOf("email Sam")).getByRole("button", { name: "In Progress" });
    expect(pill.className).toContain("text-cyan-300");
    expect(store.changes()).toEqual([["update_parking_lot_item", { id: "i1", updates: { itemStatus: "in-progress" } }]]);
    expect(getCachedParkingLotItems().find((item) => item.id === "i1")?.itemStatus).toBe("in-progress");
  });

  it("delete takes the row away and deletes the item", async () => {
    const { onItemsChange } = await open();
    await act(async () => void fireEvent.click(within(rowOf("book dentist")).getByTitle("Delete")));
    expect(rows()).toEqual(["email Sam"]);
    expect(store.changes()).toEqual([["delete_parking_lot_item", { id: "i2" }]]);
    expect(cachedTexts()).toEqual(["email Sam"]);
    await waitFor(() => expect(onItemsChange).toHaveBeenCalledOnce());
  });
});
