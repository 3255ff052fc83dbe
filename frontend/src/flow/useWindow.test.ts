import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { framesToScreen, holdFrames } from "../test/heldFrames";
import { useWindowSizer, type WindowSize } from "./useWindow";

let bridge: FakeBridge;
let runFrame: () => void;
beforeEach(() => {
  bridge = installFakeBridge();
  runFrame = holdFrames();
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

const sent = () => bridge.invoke.mock.calls.filter(([cmd]) => cmd === "resize_window").map(([, args]) => args);
const frame = () => act(runFrame);

function sizerAt(start: WindowSize) {
  const hook = renderHook(() => useWindowSizer());
  act(() => hook.result.current.ask(start));
  bridge.invoke.mockClear();
  return hook;
}

const BIG = { width: 420, height: 720 };

describe("sizing the window", () => {
  it.each([
    ["larger both ways", { width: 640, height: 850 }],
    ["the same size", BIG],
    ["wider but shorter", { width: 520, height: 520 }],
    ["narrower but taller", { width: 400, height: 740 }],
  ])("%s: asked at once", (_, size) => {
    const { result } = sizerAt(BIG);
    act(() => result.current.ask(size));
    expect(sent()).toEqual([size]);
  });

  it.each([
    ["smaller both ways", { width: 320, height: 80 }],
    ["only narrower", { width: 400, height: 720 }],
    ["only shorter", { width: 420, height: 700 }],
  ])("%s: asked once the page as it now is has been shown, three frames on", (_, size) => {
    const { result } = sizerAt(BIG);
    act(() => result.current.ask(size));
    frame(); // the page as it now is
    frame(); // that frame is done
    expect(sent()).toEqual([]);
    frame(); // and the window has taken it
    expect(sent()).toEqual([size]);
  });

  it("a newer size drops a smaller one still waiting, and compares with what the window has", () => {
    const { result } = sizerAt(BIG);
    act(() => result.current.ask({ width: 320, height: 80 }));
    act(() => result.current.ask({ width: 420, height: 700 }));
    framesToScreen(runFrame);
    expect(sent()).toEqual([{ width: 420, height: 700 }]);
    act(() => result.current.ask({ width: 320, height: 80 }));
    act(() => result.current.ask({ width: 500, height: 740 }));
    framesToScreen(runFrame);
    expect(sent()).toEqual([
      { width: 420, height: 700 },
      { width: 500, height: 740 },
    ]);
  });

  it("a smaller size still waiting is dropped when the App goes", () => {
    const { result, unmount } = sizerAt(BIG);
    act(() => result.current.ask({ width: 320, height: 80 }));
    unmount();
    framesToScreen(runFrame);
    expect(sent()).toEqual([]);
  });
});
