// The prompt and the celebration as the App shows them: the window's size while
// they are up and after, and what each of their buttons leaves open.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useReducer, type Dispatch } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { SessionMode } from "../../api/types";
import { WINDOW_SIZES, type WindowSizeKey } from "../../api/window";
import { Overlays } from "../../flow/Overlays";
import { flowReducer, initialFlowState, type FlowAction, type FlowState } from "../../flow/phase";
import { useAppActions } from "../../flow/useAppActions";
import { useWindowSize, useWindowSizer } from "../../flow/useWindow";
import { SessionProvider } from "../../session/SessionContext";
import type { FocusSession } from "../../session/useFocusSession";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { pageShown } from "../../test/heldFrames";

let fake: FakeBridge;
let app: { state: FlowState; dispatch: Dispatch<FlowAction> };
let recordIntervention: ReturnType<typeof vi.fn>;

function Harness({ session }: { session: FocusSession }) {
  const [state, dispatch] = useReducer(flowReducer, { ...initialFlowState, phase: "session" });
  useWindowSize(state, useWindowSizer());
  const actions = useAppActions(state, dispatch, session, async () => {});
  app = { state, dispatch };
  return (
    <SessionProvider value={session}>
      <Overlays state={state} actions={actions} />
    </SessionProvider>
  );
}

function runningIn(mode: SessionMode) {
  const session = { mode, engine: { current: 38 }, manager: { recordIntervention }, endHasBegun: () => false } as unknown as FocusSession;
  render(<Harness session={session} />);
}

const send = (action: FlowAction) => act(() => app.dispatch(action));
const sizes = () => fake.invoke.mock.calls.filter(([cmd]) => cmd === "resize_window").map(([, args]) => args);
const sized = (...keys: WindowSizeKey[]) => keys.map((key) => WINDOW_SIZES[key]);

beforeEach(() => {
  fake = installFakeBridge();
  recordIntervention = vi.fn();
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
});

describe("the bandwidth prompt in the App", () => {
  it("takes its own size and gives the earlier one back on Dismiss", async () => {
    runningIn("Zen");
    send({ type: "promptOpened", prompt: "friction" });
    expect(screen.getByRole("dialog", { name: "Friction Detected" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    await pageShown();
    expect(sizes()).toEqual(sized("hudOnly", "bandwidthPrompt", "hudOnly"));
  });

  it("closes itself after ten seconds, and the window follows", async () => {
    vi.useFakeTimers();
    runningIn("Flow");
    send({ type: "promptOpened", prompt: "friction" });
    act(() => vi.advanceTimersByTime(4000));
    send({ type: "promptOpened", prompt: "focus-slipping" });
    act(() => vi.advanceTimersByTime(5999));
    expect(screen.getByRole("dialog", { name: "Focus Slipping" })).toBeTruthy();
    act(() => vi.advanceTimersByTime(1));
    expect([app.state.prompt.isOpen, screen.queryByRole("dialog")]).toEqual([false, null]);
    await pageShown();
    expect(sizes()).toEqual(sized("hudOnly", "bandwidthPrompt", "hudOnly"));
  });

  it("its reset action closes it and opens the reset panel, recorded, with the session running", () => {
    runningIn("Zen");
    send({ type: "promptOpened", prompt: "friction" });
    fireEvent.click(screen.getByRole("button", { name: "Take a Break" }));
    expect([app.state.prompt.isOpen, app.state.openPanel, app.state.phase]).toEqual([false, "reset", "session"]);
    expect(recordIntervention).toHaveBeenCalledExactlyOnceWith("reset-panel-opened");
  });

  it("STOP SESSION closes it and asks how the session ends, as the HUD's stop does", () => {
    runningIn("Legend");
    send({ type: "promptOpened", prompt: "focus-slipping" });
    fireEvent.click(screen.getByRole("button", { name: "STOP SESSION" }));
    expect(screen.queryByRole("dialog", { name: "FOCUS SLIPPING" })).toBeNull();
    expect(screen.getByText("End Session")).toBeTruthy();
    expect([app.state.endSessionDialogOpen, app.state.openPanel, app.state.phase]).toEqual([true, null, "session"]);
    expect(recordIntervention).not.toHaveBeenCalled();
    expect(sizes()).toEqual(sized("hudOnly", "bandwidthPrompt", "endSession"));
  });
});

describe("the flow celebration in the App", () => {
  it("shows in the session's mode at its size and closes from its button", async () => {
    runningIn("Legend");
    send({ type: "celebrationOpened" });
    expect(screen.getByRole("dialog", { name: "PEAK PERFORMANCE" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect([app.state.flowCelebrationOpen, screen.queryByRole("dialog")]).toEqual([false, null]);
    await pageShown();
    expect(sizes()).toEqual(sized("hudOnly", "flowCelebration", "hudOnly"));
  });
});
