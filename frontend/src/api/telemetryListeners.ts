// Subscribes a running session's handlers to the back end's telemetry events and
// owns the one module-level list of unsubscribe functions. Only one set of
// subscriptions exists at a time: registering first drops the previous set, so
// events of one session never reach the handlers of another.
import { listen, type Unlisten } from "../shell";
import type { TelemetryEvent } from "./types";

export type TelemetryHandler = (event: TelemetryEvent) => void;

export interface TelemetryHandlers {
  onAppSwitch?: TelemetryHandler;
  onNonWhitelistedApp?: TelemetryHandler;
  onTabSwitch?: TelemetryHandler;
  onNonWhitelistedDomain?: TelemetryHandler;
  onReturnToWhitelisted?: TelemetryHandler;
  onSessionStart?: TelemetryHandler;
  onSessionEnd?: TelemetryHandler;
  onInterventionTriggered?: TelemetryHandler;
  onAnyEvent?: TelemetryHandler;
}

type Subscription = {
  key: keyof TelemetryHandlers;
  eventName: string;
  log: (event: TelemetryEvent) => unknown[];
};

// Subscription order is this table's order.
const SUBSCRIPTIONS: readonly Subscription[] = [
  {
    key: "onAppSwitch",
    eventName: "telemetry:app-switch",
    log: (e) => ["[Telemetry] App switch:", e.appInfo?.appName],
  },
  {
    key: "onNonWhitelistedApp",
    eventName: "telemetry:non-whitelisted-app",
    log: (e) => ["[Telemetry] Non-whitelisted app:", e.appInfo?.appName],
  },
  {
    key: "onTabSwitch",
    eventName: "telemetry:tab-switch",
    log: (e) => ["[Telemetry] Tab switch:", e.browserTab?.domain],
  },
  {
    key: "onNonWhitelistedDomain",
    eventName: "telemetry:non-whitelisted-domain",
    log: (e) => ["[Telemetry] Non-whitelisted domain:", e.browserTab?.domain],
  },
  {
    key: "onReturnToWhitelisted",
    eventName: "telemetry:return-to-whitelisted",
    log: (e) => ["[Telemetry] Returned to whitelisted:", e.appInfo?.appName],
  },
  {
    key: "onSessionStart",
    eventName: "telemetry:session-start",
    log: () => ["[Telemetry] Session started"],
  },
  {
    key: "onSessionEnd",
    eventName: "telemetry:session-end",
    log: () => ["[Telemetry] Session ended"],
  },
  {
    key: "onInterventionTriggered",
    eventName: "telemetry:intervention-triggered",
    log: () => ["[Telemetry] Intervention triggered"],
  },
  {
    key: "onAnyEvent",
    eventName: "telemetry:event",
    log: (e) => ["[Telemetry] Event:", e.eventType, e.appInfo?.appName],
  },
];

let registry: Unlisten[] = [];

export async function registerTelemetryListeners(
  handlers: TelemetryHandlers,
): Promise<typeof removeTelemetryListeners> {
  await removeTelemetryListeners();
  console.log("[Telemetry] Setting up event listeners...");

  for (const { key, eventName, log } of SUBSCRIPTIONS) {
    const handler = handlers[key];
    if (!handler) continue;
    // A refused subscription rejects here; the ones already made stay in the
    // registry and go with the next removal.
    const unlisten = await listen<TelemetryEvent>(eventName, (event) => {
      console.log(...log(event.payload));
      handler(event.payload);
    });
    registry.push(unlisten);
  }

  console.log("[Telemetry] Listeners setup complete");
  return removeTelemetryListeners;
}

export async function removeTelemetryListeners(): Promise<void> {
  const current = registry;
  registry = [];
  for (const unlisten of current) unlisten();
  console.log("[Telemetry] Listeners cleaned up");
}
