// The harvest against an in-memory back end: which items it lists, what a
// finished harvest stores for each, and what a failure leaves behind.
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { removeFakeBridge } from "../../test/fakeBridge";
import { loadNextSessionItems, refreshParkingLotCache } from "../parking-lot/parkingLotCache";
import { installParkingLotStore, storedItem, type ParkingLotStore } from "../parking-lot/testStore";
import { COPIED_MARK_MS, HarvestPanel } from "./HarvestPanel";

const SESSION = "session-1";
let store: ParkingLotStore;

beforeEach(async () => {
  store = installParkingLotStore([
    storedItem("i1", "reply to Kim", { sessionId: SESSION }),
    storedItem("i2", "earlier thought"),
    storedItem("i3", "sketch the logo", { sessionId: SESSION }),
  ]);
  await refreshParkingLotCache();
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

async function open(sessionId: string | null = SESSION) {
  const handlers = { onClose: vi.fn(), onComplete: vi.fn() };
  render(<HarvestPanel isOpen sessionId={sessionId} {...handlers} />);
  await act(async () => {});
  store.fake.invoke.mockClear();
  return handlers;
}

const boxOf = (text: string) => screen.getByText(text).closest("article") as HTMLElement;
const listed = () => screen.queryAllByRole("article").map((box) => box.querySelector("p")?.textContent);
const pressed = (box: HTMLElement) =>
  within(box).getAllByRole("button", { pressed: true }).map((b) => b.textContent);
const complete = () => act(async () => void fireEvent.click(screen.getByRole("button", { name: "Complete Harvest" })));

describe("what it lists", () => {
  it.each([
    ["the ended session's items only", SESSION, ["sketch the logo", "reply to Kim"]],
    ["every open item when no session is given", null, ["sketch the logo", "earlier thought", "reply to Kim"]],
  ])("%s", async (_, sessionId, texts) => {
    await open(sessionId);
    expect(listed()).toEqual(texts);
  });

  it("shows every item's choices at their defaults: task, no tags, keep", async () => {
    await open();
    expect(pressed(boxOf("reply to Kim"))).toEqual(["Task", "Keep in List"]);
    expect(within(boxOf("reply to Kim")).getByText("Stays available for manual selection")).toBeTruthy();
  });

  it("draws its group labels as written, not in capitals", async () => {
    await open();
    for (const label of ["Category", "Tags (Optional)", "Action"]) {
      expect(within(boxOf("reply to Kim")).getByText(label).className).not.toContain("uppercase");
    }
  });
});

describe("completing", () => {
  it("stores task, no tags and keep for every listed item left untouched, then reports and closes", async () => {
    const { onClose, onComplete } = await open();
    await complete();
    const kept = { category: "task", tags: [], action: "keep" };
    expect(store.changes()).toEqual([
      ["update_parking_lot_item", { id: "i3", updates: kept }],
      ["update_parking_lot_item", { id: "i1", updates: kept }],
    ]);
    expect(onComplete).toHaveBeenCalledWith([{ id: "i3", ...kept }, { id: "i1", ...kept }]);
    expect(onClose).toHaveBeenCalledOnce();
    expect(onComplete.mock.invocationCallOrder[0]).toBeLessThan(onClose.mock.invocationCallOrder[0]);
  });

  it("a category keeps the chosen tags and action; delete deletes and next-session plans the item", async () => {
    await open();
    const logo = boxOf("sketch the logo");
    fireEvent.click(within(logo).getByRole("button", { name: "creative" }));
    fireEvent.click(within(logo).getByRole("button", { name: "urgent" }));
    fireEvent.click(within(logo).getByTitle("Auto-show in next session's parking lot selection"));
    fireEvent.click(within(logo).getByRole("button", { name: "Idea" }));
    expect(pressed(logo)).toEqual(["Idea", "urgent", "creative", "Add to Next Session"]);
    expect(within(logo).getByText("Will auto-appear in next session")).toBeTruthy();
    fireEvent.click(within(boxOf("reply to Kim")).getByTitle("Permanently remove from parking lot"));
    expect(within(boxOf("reply to Kim")).getByText("Will be removed permanently")).toBeTruthy();

    await complete();
    expect(store.changes()).toEqual([
      ["update_parking_lot_item", { id: "i3", updates: { category: "idea", tags: ["creative", "urgent"], action: "next-session" } }],
      ["delete_parking_lot_item", { id: "i1" }],
    ]);
    expect(store.rows.map((r) => r.id)).toEqual(["i2", "i3"]);
    expect((await loadNextSessionItems()).map((item) => [item.text, item.category, item.tags])).toEqual([
      ["sketch the logo", "idea", ["creative", "urgent"]],
    ]);
  });

  it("with nothing to harvest says so, and Complete sends nothing and closes", async () => {
    const { onClose, onComplete } = await open("another-session");
    expect(screen.getByText("No items to harvest. You stayed focused!")).toBeTruthy();
    await complete();
    expect(store.changes()).toEqual([]);
    expect(onComplete).toHaveBeenCalledWith([]);
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("a refused command is logged and closes the harvest; the decisions before it stay applied", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    const { onClose, onComplete } = await open();
    fireEvent.click(within(boxOf("sketch the logo")).getByRole("button", { name: "Reminder" }));
    fireEvent.click(within(boxOf("reply to Kim")).getByTitle("Permanently remove from parking lot"));
    store.fail("delete_parking_lot_item", "database is locked");
    await complete();
    expect(errors).toHaveBeenCalledWith("Failed to process harvested items:", "database is locked");
    expect(onComplete).not.toHaveBeenCalled();
    expect(onClose).toHaveBeenCalledOnce();
    expect(store.rows.find((r) => r.id === "i3")?.category).toBe("reminder");
    expect(store.rows.find((r) => r.id === "i1")).toBeTruthy();
  });
});

describe("leaving and copying", () => {
  it.each(["Skip", "Close"])("%s closes without sending anything", async (name) => {
    const { onClose, onComplete } = await open();
    fireEvent.click(screen.getByRole("button", { name }));
    expect(onClose).toHaveBeenCalledOnce();
    expect(onComplete).not.toHaveBeenCalled();
    expect(store.changes()).toEqual([]);
  });

  it.each(["Skip", "Close"])("%s waits while a completion runs, so the harvest closes once", async (name) => {
    const { onClose } = await open();
    let release!: () => void;
    store.fake.invoke.mockImplementationOnce(() => new Promise((resolve) => (release = () => resolve(null))));
    await complete();
    const leave = screen.getByRole("button", { name });
    expect(leave).toHaveProperty("disabled", true);
    fireEvent.click(leave);
    expect(onClose).not.toHaveBeenCalled();
    await act(async () => release());
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("copies an item's text and shows the check mark for 2000 ms; a refused copy is logged", async () => {
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    await open();
    vi.useFakeTimers();
    const box = boxOf("reply to Kim");
    await act(async () => void fireEvent.click(within(box).getByTitle("Copy to clipboard")));
    expect(writeText).toHaveBeenCalledWith("reply to Kim");
    expect(within(box).queryByLabelText("Copied")).toBeTruthy();
    act(() => void vi.advanceTimersByTime(COPIED_MARK_MS - 1));
    expect(within(box).queryByLabelText("Copied")).toBeTruthy();
    act(() => void vi.advanceTimersByTime(1));
    expect(within(box).queryByLabelText("Copied")).toBeNull();

    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    writeText.mockRejectedValueOnce("denied");
    await act(async () => void fireEvent.click(within(box).getByTitle("Copy to clipboard")));
    expect(errors).toHaveBeenCalledWith("Failed to copy to clipboard", "denied");
    expect(within(box).queryByLabelText("Copied")).toBeNull();
  });
});
