// What the App does with the delay gate's and the block screen's answers: the
// bonus for going back to work, the counters and the record, closing the card,
// and only then sending the distraction away and bringing the last whitelisted
// application forward, each command waiting for the one before.
import { backendApi } from "../api/backendApi";
import type { SessionMode } from "../api/types";
import type { BlockScreenState, DelayGateState } from "../session/interventionState";
import { calculateBonus, type BonusKey } from "../session/scoring";
import type { BandwidthEngine } from "../session/useBandwidthEngine";
import type { SessionManager } from "../session/useSessionManager";
import type { TelemetryStatsCounter } from "../session/useTelemetryStats";

export interface InterventionTargets {
  /** The running session's mode, if there is one. */
  mode: SessionMode | undefined;
  engine: Pick<BandwidthEngine, "applyTelemetryBonus">;
  stats: Pick<TelemetryStatsCounter, "recordIntervention" | "recordBonus">;
  manager: Pick<SessionManager, "addTimelineBlock">;
  lastWhitelistedApp: () => string | null;
  /** Closes the card that answered; the window follows what remains. */
  close: () => void;
}

interface Reward {
  key: BonusKey;
  fallbackMode: SessionMode;
  label: string;
}

const GATE = "[DelayGate]";
const LEGEND = "[LegendIntervention]";

function rewardReturn({ key, fallbackMode, label }: Reward, to: InterventionTargets): void {
  const { finalBonus } = calculateBonus(key, to.mode ?? fallbackMode);
  to.engine.applyTelemetryBonus(finalBonus, label);
  to.stats.recordIntervention("returned");
  to.stats.recordBonus(finalBonus, label);
  to.manager.addTimelineBlock("working");
  to.close();
}

// The card is already closed and the bonus given, so a refused command is only logged.
async function minimizeApp(prefix: string, appName: string): Promise<void> {
  console.log(`${prefix} 🔽 Minimizing distracting app: ${appName}`);
  try {
    await backendApi.minimizeApp(appName);
    console.log(`${prefix} ✅ Minimized ${appName}`);
  } catch (error) {
    console.error(`${prefix} Failed to minimize app:`, error);
  }
}

async function closeTab(browserName: string): Promise<void> {
  console.log(`${LEGEND} 🔥 Closing tab in browser: ${browserName}`);
  try {
    if (await backendApi.closeBrowserTab(browserName)) console.log(`${LEGEND} ✅ Closed tab in ${browserName}`);
  } catch (error) {
    console.error(`${LEGEND} Failed to close tab:`, error);
  }
}

async function focusLastWhitelisted(prefix: string, to: InterventionTargets): Promise<void> {
  const appName = to.lastWhitelistedApp();
  if (!appName) return;
  console.log(`${prefix} 🎯 Focusing last whitelisted app: ${appName}`);
  try {
    if (await backendApi.focusApp(appName)) console.log(`${prefix} ✅ Successfully switched to ${appName}`);
  } catch (error) {
    console.error(`${prefix} Failed to focus app:`, error);
  }
}

export async function returnFromDelayGate(gate: DelayGateState, to: InterventionTargets): Promise<void> {
  console.log(`${GATE} User chose to return to work`);
  rewardReturn({ key: "delay_gate_returned", fallbackMode: "Flow", label: "Returned from delay gate" }, to);
  if (gate.triggerApp) await minimizeApp(GATE, gate.triggerApp);
  await focusLastWhitelisted(GATE, to);
}

/** Waiting the gate out earns nothing: the session stays distracted. */
export function proceedPastDelayGate(to: InterventionTargets): void {
  console.log(`${GATE} Countdown complete - user proceeding to distraction`);
  to.stats.recordIntervention("proceeded");
  to.close();
}

export async function acceptBlockScreen(block: BlockScreenState, to: InterventionTargets): Promise<void> {
  console.log(`${LEGEND} User accepted and returned to work`);
  rewardReturn({ key: "block_accepted", fallbackMode: "Legend", label: "Accepted block" }, to);
  if (block.triggerBrowser) await closeTab(block.triggerBrowser);
  else if (block.triggerApp) await minimizeApp(LEGEND, block.triggerApp);
  await focusLastWhitelisted(LEGEND, to);
}
