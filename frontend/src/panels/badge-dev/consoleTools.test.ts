import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { devUtils } from "./consoleTools";

let bridge: FakeBridge;
beforeEach(() => {
  bridge = installFakeBridge();
});
afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
});

describe("devUtils on the page's window", () => {
  it("is set when the script loads", () => {
    expect(window.devUtils).toBe(devUtils);
  });

  it.each([
    ["clearTodayCalibration", "clear_calibration", "✅ Calibration cleared - restart app to see calibration screen"],
    ["resetAllData", "reset_all_data", "✅ All data reset - restart app for fresh start"],
  ] as const)("%s calls %s and then tells the developer to restart", async (name, command, line) => {
    const log = vi.spyOn(console, "log").mockImplementation(() => {});
    await window.devUtils![name]();
    expect(bridge.invoke).toHaveBeenCalledWith(command, {});
    expect(log).toHaveBeenCalledWith(line);
  });

  it.each(["clearTodayCalibration", "resetAllData"] as const)("%s passes a refusal on and claims nothing", async (name) => {
    const log = vi.spyOn(console, "log").mockImplementation(() => {});
    bridge.invoke.mockRejectedValueOnce("database is locked");
    await expect(devUtils[name]()).rejects.toBe("database is locked");
    expect(log).not.toHaveBeenCalled();
  });
});
