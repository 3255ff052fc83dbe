// The configuring phase between defining a session and whitelisting: it scans
// the installed applications and browsers, picks a browser unless one is
// chosen, and walks its progress line so the scan reads as set-up work. A scan
// that fails is passed over with whatever had loaded, since the whitelist
// steps still work by hand.
import { useCallback, useEffect, useRef, useState } from "react";
import { backendApi } from "../../api/backendApi";
import type { InstalledApp, SessionMode } from "../../api/types";
import { defaultBrowser } from "./wizard";

export const PREPARE_STATUS = {
  initializing: "Initializing session configuration...",
  scanning: "Scanning installed applications...",
  browsers: "Detecting browsers...",
  configuring: (mode: SessionMode) => `Configuring ${mode} mode interventions...`,
  ready: "Ready to configure whitelist...",
  failed: "Configuration failed. Proceeding anyway...",
} as const;

export function usePrepareSession() {
  const [installedApps, setInstalledApps] = useState<InstalledApp[]>([]);
  const [browsers, setBrowsers] = useState<InstalledApp[]>([]);
  const [browser, setBrowser] = useState("");
  const [configuring, setConfiguring] = useState(false);
  const [progress, setProgress] = useState(0);
  const [status, setStatus] = useState("");

  // A wait that outlives the wizard never ends, so a closed wizard's phase
  // stops there instead of moving a step nobody sees.
  const alive = useRef(true);
  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);
  const wait = useCallback(
    (ms: number) => new Promise<void>((resolve) => setTimeout(() => alive.current && resolve(), ms)),
    [],
  );

  const prepareSession = useCallback(
    async (mode: SessionMode, onReady: () => void) => {
      const show = (percent: number, text: string) => {
        setProgress(percent);
        setStatus(text);
      };
      setConfiguring(true);
      show(0, PREPARE_STATUS.initializing);
      await wait(50);
      show(10, PREPARE_STATUS.scanning);
      try {
        setInstalledApps(await backendApi.getSystemApps());
        show(40, PREPARE_STATUS.browsers);
        const found = await backendApi.getSystemBrowsers();
        setBrowsers(found);
        setProgress(70);
        setBrowser((chosen) => defaultBrowser(found, chosen));
      } catch (error) {
        console.error("[PreSession] Failed to prepare session:", error);
        setStatus(PREPARE_STATUS.failed);
        await wait(1000);
        setConfiguring(false);
        onReady();
        return;
      }
      show(85, PREPARE_STATUS.configuring(mode));
      await wait(400);
      show(100, PREPARE_STATUS.ready);
      await wait(300);
      setConfiguring(false);
      onReady();
    },
    [wait],
  );

  return { installedApps, browsers, browser, setBrowser, configuring, progress, status, prepareSession };
}

export type PreparedSession = ReturnType<typeof usePrepareSession>;
