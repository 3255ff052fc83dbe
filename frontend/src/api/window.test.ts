// Window sizes per panel, the fallback and unknown keys, and where a press on the HUD starts a drag.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { handleDragRegionMouseDown, resizeToPanel, WINDOW_SIZES, type WindowSizeKey } from "./window";

let bridge: FakeBridge;
beforeEach(() => {
  bridge = installFakeBridge();
});
afterEach(() => {
  removeFakeBridge();
  document.body.innerHTML = "";
});

// The sizes every panel and overlay asks for, written out independently of the table.
const EXPECTED: [WindowSizeKey, number, number][] = [
  ["hudOnly", 320, 80],
  ["calibration", 420, 720],
  ["preSession", 420, 700],
  ["entryPoint", 420, 700],
  ["quickStart", 500, 740],
  ["presetPicker", 480, 700],
  ["savePrompt", 480, 700],
  ["reset", 520, 520],
  ["parkingLot", 540, 640],
  ["parkingLotHarvest", 660, 720],
  ["postSessionSummary", 640, 850],
  ["sessionReflection", 600, 640],
  ["flowCelebration", 540, 420],
  ["bandwidthPrompt", 520, 400],
  ["endSession", 560, 680],
  ["recovery", 520, 580],
  ["intervention", 520, 720],
  ["badgeNotification", 440, 280],
  ["badgeShareModal", 460, 780],
  ["permissionSetup", 440, 420],
  ["permissionSetupExpanded", 440, 620],
];

describe("resizeToPanel", () => {
  it.each(EXPECTED)("%s requests %i x %i", async (key, width, height) => {
    await resizeToPanel(key);
    expect(bridge.invoke).toHaveBeenCalledExactlyOnceWith("resize_window", { width, height });
  });

  it("has no sizes beyond those and keeps them all inside the window's bounds", () => {
    expect(Object.keys(WINDOW_SIZES).sort()).toEqual(EXPECTED.map(([key]) => key).sort());
    for (const { width, height } of Object.values(WINDOW_SIZES)) {
      expect(width).toBeGreaterThanOrEqual(100);
      expect(width).toBeLessThanOrEqual(800);
      expect(height).toBeGreaterThanOrEqual(80);
      expect(height).toBeLessThanOrEqual(900);
    }
  });

  it.each([undefined, null])("with key %s falls back to the HUD size", async (key) => {
    await resizeToPanel(key);
    expect(bridge.invoke).toHaveBeenCalledExactlyOnceWith("resize_window", { width: 320, height: 80 });
  });

  it.each(["settings", "toString", "__proto__"])(
    "rejects the unknown key %s with a string before any request",
    async (key) => {
      const rejection = await resizeToPanel(key as WindowSizeKey).catch((e: unknown) => e);
      expect(typeof rejection).toBe("string");
      expect(bridge.invoke).not.toHaveBeenCalled();
    },
  );

  it("resolves only once the back end has answered, and passes its failure on", async () => {
    let answer!: (value: null) => void;
    bridge.invoke.mockReturnValueOnce(new Promise((resolve) => (answer = resolve)));
    let done = false;
    const pending = resizeToPanel("reset").then(() => (done = true));
    await Promise.resolve();
    expect(done).toBe(false);
    answer(null);
    await pending;
    expect(done).toBe(true);

    bridge.invoke.mockRejectedValueOnce("Invalid window geometry");
    await expect(resizeToPanel("reset")).rejects.toBe("Invalid window geometry");
  });
});

describe("dragging the HUD", () => {
  function press(target: Element) {
    const event = { target, preventDefault: vi.fn() };
    handleDragRegionMouseDown(event);
    return event;
  }

  it.each([
    ["a button", '<div data-drag-region><button><span id="t">x</span></button></div>'],
    ["an input", '<div data-drag-region><input id="t" /></div>'],
    ["a data-clickable element", '<div data-drag-region><div data-clickable><b id="t">7</b></div></div>'],
  ])("a press inside %s leaves the press to the control", (_what, html) => {
    document.body.innerHTML = html;
    const event = press(document.getElementById("t")!);
    expect(event.preventDefault).not.toHaveBeenCalled();
    expect(bridge.invoke).not.toHaveBeenCalled();
  });

  it("a press on the empty area suppresses the default and starts the drag", () => {
    document.body.innerHTML = '<div data-drag-region><span id="t">Tarnwell</span></div>';
    const event = press(document.getElementById("t")!);
    expect(event.preventDefault).toHaveBeenCalledOnce();
    expect(bridge.invoke).toHaveBeenCalledExactlyOnceWith("start_dragging", {});
  });
});
