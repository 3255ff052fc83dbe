// The debrief against a fake bridge: the questions it asks, what a save and a
// skip send to the back end and where the flow goes next, and a failed save
// that keeps the answers for a retry or a skip.
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ReflectionObject, SessionRecord } from "../../api/types";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { endedSession } from "../summary/fixtures";
import { SAVE_FAILED_TEXT, SessionReflectionModal } from "./ReflectionPanel";

let fake: FakeBridge;
let logs: ReturnType<typeof vi.spyOn>;
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  fake = installFakeBridge();
  logs = vi.spyOn(console, "log").mockImplementation(() => {});
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

function open(session: SessionRecord | null = endedSession({ flowEfficiency: 80 }), withComplete = true) {
  const onClose = vi.fn();
  const onComplete = vi.fn();
  render(
    <SessionReflectionModal isOpen session={session} onClose={onClose} onComplete={withComplete ? onComplete : undefined} />,
  );
  return { onClose, onComplete };
}

const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const wentWell = () => screen.getByLabelText("What went well this session?") as HTMLTextAreaElement;
const type = (field: HTMLTextAreaElement, text: string) => fireEvent.change(field, { target: { value: text } });
const saved = () =>
  fake.invoke.mock.calls.filter(([cmd]) => cmd === "save_reflection").map(([, args]) => (args as { reflection: ReflectionObject }).reflection);
const questionHeads = () =>
  screen.getAllByRole("button", { expanded: true }).concat(screen.getAllByRole("button", { expanded: false })).map((b) => b.textContent);

async function save() {
  await act(async () => fireEvent.click(button("Save Reflection")));
}

describe("the questions", () => {
  it("low flow asks about the friction, with its figure, and numbers energy Q3", () => {
    open(endedSession({ flowEfficiency: 45 }));
    expect(screen.getByRole("dialog", { name: "DEBRIEF" })).toBeTruthy();
    expect(screen.getByText("Let's capture what happened while it's fresh.")).toBeTruthy();
    expect(questionHeads()).toEqual([
      "Q1. What went well this session?▼",
      "Q2. What was the friction?▶",
      "Q3. How's your closing energy?▶",
    ]);
    fireEvent.click(screen.getByText("What was the friction?", { exact: false }));
    expect(screen.getByText("Your flow efficiency was 45%. What made it hard to stay focused?")).toBeTruthy();
    expect(screen.getByPlaceholderText("Distractions, interruptions, unclear goals, fatigue...")).toBeTruthy();
  });

  it("flow at the threshold asks no friction and numbers energy Q2", () => {
    open(endedSession({ flowEfficiency: 60 }));
    expect(questionHeads()).toEqual(["Q1. What went well this session?▼", "Q2. How's your closing energy?▶"]);
    expect(wentWell().placeholder).toBe("What worked? What surprised you? What would you repeat?");
  });

  it("puts the keyboard in the first field 100 ms after opening", () => {
    vi.useFakeTimers();
    open();
    expect(document.activeElement).not.toBe(wentWell());
    act(() => vi.advanceTimersByTime(100));
    expect(document.activeElement).toBe(wentWell());
  });

  it("without a session renders nothing and says so", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    open(null);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(warn).toHaveBeenCalledWith("SessionReflectionPanel: No session provided");
  });
});

describe("saving", () => {
  it("stays disabled on blanks; saves the text as typed, the energy chosen and no friction", async () => {
    const { onComplete, onClose } = open();
    type(wentWell(), "  \n ");
    expect(button("Save Reflection").disabled).toBe(true);
    type(wentWell(), "  two words  ");
    fireEvent.click(screen.getByText("How's your closing energy?", { exact: false }));
    fireEvent.click(screen.getByRole("button", { name: /Fire/ }));
    expect(screen.getByRole("button", { name: /Fire/ }).getAttribute("aria-pressed")).toBe("true");
    await save();

    const [reflection] = saved();
    expect(reflection).toMatchObject({
      sessionId: "s-ended",
      whatWentWell: "  two words  ",
      frictionNotes: null,
      closingEnergy: 5,
      skipped: false,
    });
    expect(reflection.createdAt).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(logs).toHaveBeenCalledWith("Saving reflection:", reflection);
    expect(onComplete).toHaveBeenCalledWith(reflection);
    expect(onClose).not.toHaveBeenCalled();
  });

  it("keeps what was typed in a collapsed section; energy never opened stays 3; friction left empty is empty text", async () => {
    open(endedSession({ flowEfficiency: 30 }));
    const friction = screen.getByText("What was the friction?", { exact: false });
    fireEvent.click(friction);
    type(screen.getByLabelText("What was the friction?") as HTMLTextAreaElement, "");
    type(wentWell(), "shipped it");
    const firstHead = screen.getByText("What went well this session?", { exact: false });
    fireEvent.click(firstHead);
    expect(screen.queryByLabelText("What went well this session?")).toBeNull();
    fireEvent.click(firstHead);
    expect(wentWell().value).toBe("shipped it");
    await save();
    expect(saved()).toMatchObject([{ whatWentWell: "shipped it", frictionNotes: "", closingEnergy: 3 }]);
  });

  it("without an onComplete a successful save closes", async () => {
    const { onClose } = open(undefined, false);
    type(wentWell(), "ok");
    await save();
    expect(onClose).toHaveBeenCalledOnce();
  });
});

describe("skipping", () => {
  it.each(["Skip", "Close"])("%s stores a skipped reflection, then closes", async (name) => {
    const { onClose, onComplete } = open(endedSession({ flowEfficiency: 20 }));
    type(wentWell(), "typed but skipped");
    await act(async () => fireEvent.click(button(name)));
    expect(saved()).toMatchObject([{ sessionId: "s-ended", whatWentWell: "", frictionNotes: null, closingEnergy: 3, skipped: true }]);
    expect(onClose).toHaveBeenCalledOnce();
    expect(onComplete).not.toHaveBeenCalled();
  });

  it("a refused skip is logged and closes all the same", async () => {
    fake.invoke.mockRejectedValue("Failed to save reflection: FOREIGN KEY constraint failed");
    const { onClose } = open();
    await act(async () => fireEvent.click(button("Skip")));
    expect(errors).toHaveBeenCalledWith(
      "Failed to save skipped reflection:",
      "Failed to save reflection: FOREIGN KEY constraint failed",
    );
    expect(onClose).toHaveBeenCalledOnce();
  });
});

describe("a save that fails", () => {
  const BACKEND_TEXT = "Failed to save reflection: database is locked";

  async function failedOnce() {
    fake.invoke.mockRejectedValueOnce(BACKEND_TEXT);
    const handlers = open(endedSession({ flowEfficiency: 40 }));
    type(wentWell(), "deep work before lunch");
    fireEvent.click(screen.getByText("What was the friction?", { exact: false }));
    type(screen.getByLabelText("What was the friction?") as HTMLTextAreaElement, "slack");
    await save();
    return handlers;
  }

  it("keeps the panel and the answers, and says so in its own words", async () => {
    const { onClose, onComplete } = await failedOnce();
    expect(errors).toHaveBeenCalledWith("Failed to save reflection:", BACKEND_TEXT);
    expect(screen.getByRole("alert").textContent).toBe(SAVE_FAILED_TEXT);
    expect(screen.queryByText(BACKEND_TEXT, { exact: false })).toBeNull();
    expect(wentWell().value).toBe("deep work before lunch");
    expect((screen.getByLabelText("What was the friction?") as HTMLTextAreaElement).value).toBe("slack");
    expect(onClose).not.toHaveBeenCalled();
    expect(onComplete).not.toHaveBeenCalled();
  });

  it("saved again, the same answers are stored and the flow moves on", async () => {
    const { onComplete } = await failedOnce();
    await save();
    const [first, second] = saved();
    expect(second).toMatchObject({ whatWentWell: "deep work before lunch", frictionNotes: "slack", skipped: false });
    expect(first).toMatchObject({ whatWentWell: "deep work before lunch", frictionNotes: "slack" });
    await waitFor(() => expect(onComplete).toHaveBeenCalledWith(second));
  });

  it("skipped after it, a skipped reflection is stored and the panel closes", async () => {
    const { onClose, onComplete } = await failedOnce();
    await act(async () => fireEvent.click(button("Skip")));
    expect(saved()[1]).toMatchObject({ whatWentWell: "", skipped: true });
    expect(onClose).toHaveBeenCalledOnce();
    expect(onComplete).not.toHaveBeenCalled();
  });
});
