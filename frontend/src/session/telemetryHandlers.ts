// What a running session does with each telemetry event, as pure decisions:
// every handler returns the ordered list of effects the event has, and
// useFocusSession carries them out against the engine, the counters, the
// session record and the App's overlays. A started session scores, records and
// raises interventions; a resumed one scores and records but raises none.
import type { AppInfo, SessionMode, TelemetryEvent } from "../api/types";
import {
  categorizeApp,
  categorizeDomain,
  isAppWhitelisted,
  isDistractingCategory,
  isDomainWhitelisted,
  isOwnApp,
} from "./categories";
import type { BlockScreenState, DelayGateState } from "./interventionState";
import {
  calculateAppPenalty,
  calculateBonus,
  calculateDomainPenalty,
  decideIntervention,
  type PenaltyResult,
} from "./scoring";

export interface HandlerContext {
  mode: SessionMode;
  /** The session's whitelisted applications. */
  apps: readonly string[];
  /** The session's whitelisted domains. */
  domains: readonly string[];
  /** Offenses so far in this session. */
  offenses: number;
  now: number;
}

export type TelemetryEffect =
  | { kind: "log"; args: unknown[] }
  | { kind: "rememberApp"; name: string }
  | { kind: "offense"; count: number }
  | { kind: "enginePenalty"; points: number; label: string }
  | { kind: "engineBonus"; points: number; label: string }
  | { kind: "statsPenalty"; points: number; category: string; label: string }
  | { kind: "statsAppSwitch"; name: string }
  | { kind: "statsDomainVisit"; domain: string }
  /** A distraction in the session record, and its timeline turning "distracted". */
  | { kind: "distraction"; category: string }
  | { kind: "intervention"; type: "delay_gate" | "block_screen" }
  | { kind: "openDelayGate"; state: DelayGateState }
  | { kind: "openBlockScreen"; state: BlockScreenState };

export type TelemetryDecision = (event: TelemetryEvent, ctx: HandlerContext) => TelemetryEffect[];

const log = (...args: unknown[]): TelemetryEffect => ({ kind: "log", args });

function remember(name: string, prefix: string | null): TelemetryEffect[] {
  const effects: TelemetryEffect[] = [{ kind: "rememberApp", name }];
  if (prefix) effects.push(log(`${prefix} 📌 Saved last whitelisted app: ${name}`));
  return effects;
}

// The penalty of a would-be offense is priced as the next offense; only one
// that costs points becomes it.
function charge(penalty: PenaltyResult, ctx: HandlerContext, label: string): TelemetryEffect[] | null {
  if (!(penalty.finalPenalty < 0)) return null;
  return [
    { kind: "offense", count: ctx.offenses + 1 },
    { kind: "enginePenalty", points: penalty.finalPenalty, label },
  ];
}

// A charged offense, kept everywhere it counts: the engine, the counters (with
// the switch or visit when one is given) and the session record.
function recorded(
  penalty: PenaltyResult,
  ctx: HandlerContext,
  label: string,
  trigger: string,
  visit: TelemetryEffect | null,
): TelemetryEffect[] | null {
  const charged = charge(penalty, ctx, label);
  if (!charged) return null;
  return [
    ...charged,
    { kind: "statsPenalty", points: penalty.finalPenalty, category: penalty.categoryName, label: trigger },
    ...(visit ? [visit] : []),
    { kind: "distraction", category: penalty.categoryName },
  ];
}

interface Trigger {
  name: string;
  category: string;
  /** Set for tab switches. */
  browser?: string;
  app: AppInfo;
}

// Flow opens a delay gate, Legend a block screen; every other decision opens nothing.
function intervene(trigger: Trigger, ctx: HandlerContext, offense: number): TelemetryEffect[] {
  const decision = decideIntervention(trigger.app, ctx.mode, offense, false);
  const shown = trigger.browser ? `${trigger.name} (${trigger.browser})` : trigger.name;
  if (ctx.mode === "Flow" && decision.type === "delay_gate") {
    const delaySeconds = decision.delaySeconds ?? 10;
    return [
      log(`[DelayGate] Triggering for ${shown}`, `${delaySeconds}s`),
      { kind: "intervention", type: "delay_gate" },
      {
        kind: "openDelayGate",
        state: {
          isOpen: true,
          triggerName: trigger.name,
          triggerApp: trigger.browser ?? trigger.name,
          category: trigger.category,
          delaySeconds,
          offenseNumber: offense,
          message: decision.message ?? "Wait to continue, or return to work.",
        },
      },
    ];
  }
  if (ctx.mode === "Legend" && decision.type === "block_screen") {
    return [
      log(`[LegendIntervention] Triggering for ${shown}`),
      { kind: "intervention", type: "block_screen" },
      {
        kind: "openBlockScreen",
        state: {
          isOpen: true,
          triggerName: trigger.name,
          ...(trigger.browser ? { triggerBrowser: trigger.browser } : { triggerApp: trigger.name }),
          category: trigger.category,
          offenseNumber: offense,
          message: decision.message ?? `${trigger.name} is blocked.`,
          triggeredExtension: decision.triggerExtension,
          extensionMinutes: decision.extensionMinutes,
        },
      },
    ];
  }
  return [];
}

// A tab switch to a distracting site off the list: priced and recorded alike in
// a started and a resumed session; only a started one keeps the visit and intervenes.
function scoreTab(event: TelemetryEvent, ctx: HandlerContext, started: boolean): TelemetryEffect[] {
  const domain = event.browserTab?.domain;
  if (!domain) return [];
  const category = categorizeDomain(domain);
  const whitelisted = isDomainWhitelisted(domain, ctx.domains);
  const effects: TelemetryEffect[] = [
    started
      ? log(`[Telemetry] 🌐 Tab switch: ${domain}`, category, whitelisted)
      : log(`[Recovery Telemetry] 🌐 Tab switch: ${domain}`),
  ];
  if (whitelisted || !isDistractingCategory(category)) return effects;
  const penalty = calculateDomainPenalty(domain, ctx.mode, ctx.offenses + 1, false);
  const visit: TelemetryEffect | null = started ? { kind: "statsDomainVisit", domain } : null;
  const charged = recorded(penalty, ctx, `${domain} (${penalty.categoryName})`, domain, visit);
  if (!charged) return effects;
  effects.push(...charged);
  if (!started) return effects;
  const browser = event.browserTab?.browser || "Chrome";
  const app: AppInfo = { appName: domain, bundleId: null, windowTitle: null, activeSince: ctx.now };
  return [...effects, ...intervene({ name: domain, category, browser, app }, ctx, ctx.offenses + 1)];
}

// What every app-switch handler knows of the application switched to; the
// program's own window is never remembered as the place to return to.
function switchedTo(app: AppInfo, ctx: HandlerContext) {
  const whitelisted = isAppWhitelisted(app, ctx.apps);
  return { name: app.appName, category: categorizeApp(app), whitelisted, remembered: whitelisted && !isOwnApp(app) };
}

/** The handlers of a session started from Quick Start, a preset or the wizard. */
export const STARTED_SESSION_HANDLERS = {
  onAppSwitch(event, ctx) {
    const app = event.appInfo;
    if (!app) return [];
    const { name, category, whitelisted, remembered } = switchedTo(app, ctx);
    const effects = [log(`[Telemetry] 📱 App switch: ${name}`, category, whitelisted)];
    if (remembered) effects.push(...remember(name, "[Telemetry]"));
    // With a whitelist the monitor also reports the switch as non-whitelisted,
    // and that handler prices it; only an empty list is priced here.
    if (ctx.apps.length > 0) return effects;
    const penalty = calculateAppPenalty(app, ctx.mode, ctx.offenses + 1, whitelisted);
    return [...effects, ...(charge(penalty, ctx, `${name} (${penalty.categoryName})`) ?? [])];
  },

  onNonWhitelistedApp(event, ctx) {
    const app = event.appInfo;
    if (!app) return [];
    const name = app.appName;
    const category = categorizeApp(app);
    const effects = [log(`[Telemetry] ⚠️ Non-whitelisted app: ${name}`, category)];
    const penalty = calculateAppPenalty(app, ctx.mode, ctx.offenses + 1, false);
    const label = `${name} (${penalty.categoryName}) - not whitelisted`;
    const charged = recorded(penalty, ctx, label, name, { kind: "statsAppSwitch", name });
    if (!charged) return effects;
    return [...effects, ...charged, ...intervene({ name, category, app }, ctx, ctx.offenses + 1)];
  },

  onTabSwitch: (event, ctx) => scoreTab(event, ctx, true),

  onNonWhitelistedDomain(event) {
    const domain = event.browserTab?.domain;
    return domain ? [log(`[Telemetry] ⚠️ Non-whitelisted domain event: ${domain}`)] : [];
  },

  onReturnToWhitelisted(event, ctx) {
    const name = event.appInfo?.appName ?? "app";
    const effects = [log(`[Telemetry] ✅ Returned to whitelisted: ${name}`)];
    if (!isOwnApp({ appName: name })) effects.push(...remember(name, "[Telemetry]"));
    const bonus = calculateBonus("quick_return", ctx.mode);
    return [...effects, { kind: "engineBonus", points: bonus.finalBonus, label: `Returned to ${name}` }];
  },

  onAnyEvent: (event) => [log("[Telemetry] Event:", event.eventType)],
} satisfies Record<string, TelemetryDecision>;

/** The handlers of a session resumed after an interruption. */
export const RESUMED_SESSION_HANDLERS = {
  onAppSwitch(event, ctx) {
    const app = event.appInfo;
    if (!app) return [];
    const { name, category, whitelisted, remembered } = switchedTo(app, ctx);
    const effects: TelemetryEffect[] = [log(`[Recovery Telemetry] 📱 App switch: ${name}`)];
    if (remembered) effects.push(...remember(name, null));
    if (whitelisted || !isDistractingCategory(category)) return effects;
    const penalty = calculateAppPenalty(app, ctx.mode, ctx.offenses + 1, false);
    return [...effects, ...(recorded(penalty, ctx, `${name} (${penalty.categoryName})`, name, null) ?? [])];
  },

  onTabSwitch: (event, ctx) => scoreTab(event, ctx, false),

  onReturnToWhitelisted(event) {
    const name = event.appInfo?.appName;
    return name && !isOwnApp({ appName: name }) ? remember(name, null) : [];
  },

  onNonWhitelistedDomain: () => [],
} satisfies Record<string, TelemetryDecision>;
