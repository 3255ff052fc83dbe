// What the App does with the reset panel's reports: a ritual's start goes into
// the session's record and timeline; its end turns the time spent into points
// on the score and in the session's counters.
import type { BandwidthEngine } from "../../session/useBandwidthEngine";
import type { SessionManager } from "../../session/useSessionManager";
import type { TelemetryStatsCounter } from "../../session/useTelemetryStats";
import { ritualAward, type RitualResult, type RitualType } from "./reset";

export interface RitualTargets {
  manager: Pick<SessionManager, "recordIntervention" | "addTimelineBlock">;
  engine: Pick<BandwidthEngine, "applyResetBonus" | "applyTelemetryBonus">;
  stats: Pick<TelemetryStatsCounter, "recordResetRitual">;
}

export function ritualStarted(type: RitualType, { manager }: Pick<RitualTargets, "manager">): void {
  console.log("Reset ritual started:", type);
  manager.recordIntervention(`reset-${type}`);
  manager.addTimelineBlock("reset");
}

export function ritualCompleted(result: RitualResult, { engine, stats }: Omit<RitualTargets, "manager">): void {
  const seconds = result.actualDuration;
  console.log(
    "[Reset] Ritual complete:",
    result.ritualType,
    result.plannedDuration / 60,
    Math.floor(seconds / 60),
    seconds,
    result.wasSkipped,
  );
  const award = ritualAward(seconds);
  switch (award.kind) {
    case "minutes":
      engine.applyResetBonus(award.minutes);
      stats.recordResetRitual(award.points);
      console.log(`[Reset] Awarded ${award.points} points for ${award.minutes} minutes`);
      break;
    case "partial":
      engine.applyTelemetryBonus(award.points, `${result.ritualType} (partial)`);
      stats.recordResetRitual(award.points);
      console.log(`[Reset] Awarded 1 point for ${seconds}s`);
      break;
    case "none":
      console.log(`[Reset] No points awarded - only ${seconds}s spent`);
      break;
  }
}
