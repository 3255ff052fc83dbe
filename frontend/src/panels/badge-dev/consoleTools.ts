// Helpers for the web view's developer console: `devUtils.resetAllData()` and
// friends. No button leads here; a failing command rejects to the console.
import { backendApi } from "../../api/backendApi";

export interface DevUtils {
  clearTodayCalibration(): Promise<void>;
  resetAllData(): Promise<void>;
}

declare global {
  interface Window {
    devUtils?: DevUtils;
  }
}

export const devUtils: DevUtils = {
  async clearTodayCalibration() {
    await backendApi.clearCalibration();
    console.log("✅ Calibration cleared - restart app to see calibration screen");
  },
  async resetAllData() {
    await backendApi.resetAllData();
    console.log("✅ All data reset - restart app for fresh start");
  },
};

export function installDevUtils(target: Window | undefined = globalThis.window): void {
  if (target) target.devUtils = devUtils;
}

installDevUtils();
