import { act, cleanup, fireEvent, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getBadgeDefinition } from "../../badges/definitions";
import { initialFlowState, type FlowState } from "../../flow/phase";
import { CLOSED_BLOCK_SCREEN, CLOSED_DELAY_GATE } from "../../session/interventionState";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { useWindowSizer } from "../../flow/useWindow";
import { framesToScreen, holdFrames } from "../../test/heldFrames";
import { FRAMES_TO_SCREEN } from "../../lib/afterPresented";
import { useBadgeTestPanel } from "./useBadgeTestPanel";

const SUMMARY_OPEN: FlowState = { ...initialFlowState, phase: "post-session", openPanel: "postSessionSummary" };
const IDLE: FlowState = { ...initialFlowState, phase: "idle" };
const GATE_OPEN: FlowState = { ...initialFlowState, phase: "session", delayGate: { ...CLOSED_DELAY_GATE, isOpen: true } };
const BLOCK_OPEN: FlowState = { ...initialFlowState, phase: "session", blockScreen: { ...CLOSED_BLOCK_SCREEN, isOpen: true } };

let bridge: FakeBridge;
let log: ReturnType<typeof vi.spyOn>;
let runFrame: () => void;
beforeEach(() => {
  bridge = installFakeBridge();
  log = vi.spyOn(console, "log").mockImplementation(() => {});
  runFrame = holdFrames();
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

const frame = () => act(runFrame);

const resizes = () => bridge.invoke.mock.calls.filter(([cmd]) => cmd === "resize_window").map(([, args]) => args);
const press = (mods: { ctrlKey?: boolean; metaKey?: boolean }) =>
  act(() => void fireEvent.keyDown(window, { key: "B", shiftKey: true, ...mods }));

function mount(state: FlowState = SUMMARY_OPEN) {
  const dispatch = vi.fn();
  const hook = renderHook(({ s }) => useBadgeTestPanel(s, dispatch, useWindowSizer()), { initialProps: { s: state } });
  return { ...hook, dispatch };
}

describe("the shortcut", () => {
  it("opens and closes the panel and leaves the HUD's size even over an open panel", () => {
    const { result } = mount();
    press({ ctrlKey: true });
    expect(result.current.isOpen).toBe(true);
    press({ metaKey: true });
    expect(result.current.isOpen).toBe(false);
    framesToScreen(runFrame);
    expect(resizes()).toEqual([
      { width: 650, height: 700 },
      { width: 320, height: 80 },
    ]);
    expect(log.mock.calls).toEqual([
      ["[DEV] Badge test panel toggled:", true],
      ["[DEV] Badge test panel toggled:", false],
    ]);
  });

  it("takes the key press from the page", () => {
    mount();
    const event = new KeyboardEvent("keydown", { key: "b", ctrlKey: true, shiftKey: true, cancelable: true });
    act(() => void window.dispatchEvent(event));
    expect(event.defaultPrevented).toBe(true);
  });

  it("leaves other keys alone and stops listening when the App goes", () => {
    const { result, unmount } = mount();
    act(() => void fireEvent.keyDown(window, { key: "b", ctrlKey: true }));
    expect(result.current.isOpen).toBe(false);
    unmount();
    press({ ctrlKey: true });
    expect(resizes()).toEqual([]);
  });
});

// The panel's blurred backdrop keeps the web view drawing; a window shrunk
// before the page has drawn a frame without the panel shows nothing for that long.
describe("the window shrinks once the page has drawn a frame without the panel", () => {
  const closes: [string, (hook: ReturnType<typeof mount>) => void][] = [
    ["the shortcut", () => press({ ctrlKey: true })],
    ["Close", ({ result }) => act(() => result.current.onClose())],
  ];

  it.each(closes)("closed by %s", (_, close) => {
    const hook = mount(IDLE);
    press({ ctrlKey: true });
    close(hook);
    expect(hook.result.current.isOpen).toBe(false);
    for (let i = 1; i < FRAMES_TO_SCREEN; i++) frame();
    expect(resizes()).toEqual([{ width: 650, height: 700 }]);
    frame();
    expect(resizes()).toEqual([
      { width: 650, height: 700 },
      { width: 320, height: 80 },
    ]);
  });

  it.each(closes)("closed by %s in a window that draws no frames, after a while all the same", (_, close) => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const hook = mount(IDLE);
    press({ ctrlKey: true });
    close(hook);
    act(() => void vi.advanceTimersByTime(999));
    expect(resizes()).toHaveLength(1);
    act(() => void vi.advanceTimersByTime(1));
    expect(resizes().at(-1)).toEqual({ width: 320, height: 80 });
    framesToScreen(runFrame);
    expect(resizes()).toHaveLength(2);
  });

  it("opened again before then, it keeps the panel's size", () => {
    const { result } = mount(IDLE);
    press({ ctrlKey: true });
    press({ ctrlKey: true });
    press({ ctrlKey: true });
    framesToScreen(runFrame);
    expect(result.current.isOpen).toBe(true);
    expect(resizes()).toEqual([
      { width: 650, height: 700 },
      { width: 650, height: 700 },
    ]);
  });
});

describe("the panel's own actions", () => {
  it.each([
    ["the open panel's size", SUMMARY_OPEN, { width: 640, height: 850 }],
    ["the HUD's size with no panel open", IDLE, { width: 320, height: 80 }],
  ])("Close restores %s", (_, state, size) => {
    const { result } = mount(state);
    press({ ctrlKey: true });
    act(() => result.current.onClose());
    expect(result.current.isOpen).toBe(false);
    framesToScreen(runFrame);
    expect(resizes().at(-1)).toEqual(size);
  });

  it("closing with Close and pressing the shortcut again opens it again", () => {
    const { result } = mount();
    press({ ctrlKey: true });
    act(() => result.current.onClose());
    press({ ctrlKey: true });
    expect(result.current.isOpen).toBe(true);
    expect(log).toHaveBeenLastCalledWith("[DEV] Badge test panel toggled:", true);
  });

  it("a triggered badge joins the badge cards, closes the panel and sizes the window for a card", () => {
    const badge = getBadgeDefinition("first_blood")!;
    const { result, dispatch } = mount();
    press({ ctrlKey: true });
    act(() => result.current.onTriggerBadge(badge));
    expect(dispatch).toHaveBeenCalledWith({ type: "badgeTriggered", badge });
    expect(result.current.isOpen).toBe(false);
    framesToScreen(runFrame);
    expect(resizes().at(-1)).toEqual({ width: 440, height: 280 });
    expect(log).toHaveBeenLastCalledWith("[DEV] Triggering badge unlock:", badge.name);
    expect(bridge.invoke.mock.calls.map(([cmd]) => cmd)).not.toContain("record_badge_share");
  });

  // The card waits behind what is drawn over everything else; the window stays sized for that.
  it.each([
    ["an open delay gate", GATE_OPEN],
    ["an open block screen", BLOCK_OPEN],
  ])("a badge triggered under %s leaves the window at the gate's size", (_, state) => {
    const { result } = mount(state);
    press({ ctrlKey: true });
    act(() => result.current.onTriggerBadge(getBadgeDefinition("first_blood")!));
    expect(resizes().at(-1)).toEqual({ width: 520, height: 720 });
  });
});
