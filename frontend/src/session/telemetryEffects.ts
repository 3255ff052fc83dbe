// Carries out the effects a telemetry decision returns, in their order, against
// the running session's engine, counters, record and the App's overlays.
import type { SendFlowEvent } from "./sessionFlow";
import type { TelemetryEffect } from "./telemetryHandlers";
import type { BandwidthEngine } from "./useBandwidthEngine";
import type { SessionManager } from "./useSessionManager";
import type { TelemetryStatsCounter } from "./useTelemetryStats";

export interface EffectTargets {
  manager: Pick<SessionManager, "recordDistraction" | "addTimelineBlock" | "recordIntervention">;
  engine: Pick<BandwidthEngine, "applyTelemetryPenalty" | "applyTelemetryBonus">;
  stats: Pick<TelemetryStatsCounter, "recordPenalty" | "recordAppSwitch" | "recordDomainVisit">;
  send: SendFlowEvent;
  offenses: { current: number };
  lastWhitelistedApp: { current: string | null };
}

export function runTelemetryEffects(effects: readonly TelemetryEffect[], to: EffectTargets): void {
  for (const effect of effects) {
    switch (effect.kind) {
      case "log":
        console.log(...effect.args);
        break;
      case "rememberApp":
        to.lastWhitelistedApp.current = effect.name;
        break;
      case "offense":
        to.offenses.current = effect.count;
        break;
      case "enginePenalty":
        to.engine.applyTelemetryPenalty(effect.points, effect.label);
        break;
      case "engineBonus":
        to.engine.applyTelemetryBonus(effect.points, effect.label);
        break;
      case "statsPenalty":
        to.stats.recordPenalty(effect.points, effect.category, effect.label);
        break;
      case "statsAppSwitch":
        to.stats.recordAppSwitch(effect.name, false);
        break;
      case "statsDomainVisit":
        to.stats.recordDomainVisit(effect.domain, false);
        break;
      case "distraction":
        to.manager.recordDistraction(effect.category);
        to.manager.addTimelineBlock("distracted");
        break;
      case "intervention":
        to.manager.recordIntervention(effect.type);
        break;
      case "openDelayGate":
        to.send({ type: "delayGateOpened", state: effect.state });
        break;
      case "openBlockScreen":
        to.send({ type: "blockScreenOpened", state: effect.state });
        break;
    }
  }
}
