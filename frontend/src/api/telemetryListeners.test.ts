// Telemetry subscriptions: their order, their console lines, replacement and removal.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../test/fakeBridge";
import {
  registerTelemetryListeners,
  removeTelemetryListeners,
  type TelemetryHandlers,
} from "./telemetryListeners";
import type { TelemetryEvent } from "./types";

let bridge: FakeBridge;
let log: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  bridge = installFakeBridge();
  log = vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(async () => {
  await removeTelemetryListeners();
  removeFakeBridge();
  vi.restoreAllMocks();
});

function event(eventType: TelemetryEvent["eventType"], appName?: string, domain?: string): TelemetryEvent {
  return {
    id: "e1",
    sessionId: "s1",
    eventType,
    timestamp: 1,
    appInfo: appName === undefined ? null : { appName, bundleId: null, windowTitle: null, activeSince: 1 },
    browserTab: domain === undefined ? null : { browser: "Chrome", url: null, title: null, domain },
    metadata: null,
  };
}

const ORDER: [keyof TelemetryHandlers, string][] = [
  ["onAppSwitch", "telemetry:app-switch"],
  ["onNonWhitelistedApp", "telemetry:non-whitelisted-app"],
  ["onTabSwitch", "telemetry:tab-switch"],
  ["onNonWhitelistedDomain", "telemetry:non-whitelisted-domain"],
  ["onReturnToWhitelisted", "telemetry:return-to-whitelisted"],
  ["onSessionStart", "telemetry:session-start"],
  ["onSessionEnd", "telemetry:session-end"],
  ["onInterventionTriggered", "telemetry:intervention-triggered"],
  ["onAnyEvent", "telemetry:event"],
];

describe("registerTelemetryListeners", () => {
  it("subscribes in the fixed order whatever order the record lists its handlers in", async () => {
    const handlers = Object.fromEntries([...ORDER].reverse().map(([key]) => [key, vi.fn()]));
    await registerTelemetryListeners(handlers);
    expect(bridge.subscribed).toEqual(ORDER.map(([, name]) => name));
    // The earlier set (none here) is dropped before anything new is subscribed.
    expect(log.mock.calls).toEqual([
      ["[Telemetry] Listeners cleaned up"],
      ["[Telemetry] Setting up event listeners..."],
      ["[Telemetry] Listeners setup complete"],
    ]);
  });

  it("subscribes only the handlers given, and returns the remover even for none", async () => {
    await registerTelemetryListeners({ onAppSwitch: vi.fn() });
    expect(bridge.subscribed).toEqual(["telemetry:app-switch"]);

    const remove = await registerTelemetryListeners({});
    expect(bridge.subscribed).toEqual(["telemetry:app-switch"]);
    expect(remove).toBe(removeTelemetryListeners);
  });

  it.each([
    ["telemetry:app-switch", "onAppSwitch", event("app_switch", "Slack"), ["[Telemetry] App switch:", "Slack"]],
    ["telemetry:non-whitelisted-app", "onNonWhitelistedApp", event("non_whitelisted_app", "Steam"), ["[Telemetry] Non-whitelisted app:", "Steam"]],
    ["telemetry:tab-switch", "onTabSwitch", event("tab_switch", undefined, "youtube.com"), ["[Telemetry] Tab switch:", "youtube.com"]],
    ["telemetry:non-whitelisted-domain", "onNonWhitelistedDomain", event("non_whitelisted_domain", undefined, "x.com"), ["[Telemetry] Non-whitelisted domain:", "x.com"]],
    ["telemetry:return-to-whitelisted", "onReturnToWhitelisted", event("return_to_whitelisted", "Code"), ["[Telemetry] Returned to whitelisted:", "Code"]],
    ["telemetry:session-start", "onSessionStart", event("session_start"), ["[Telemetry] Session started"]],
    ["telemetry:session-end", "onSessionEnd", event("session_end"), ["[Telemetry] Session ended"]],
    ["telemetry:intervention-triggered", "onInterventionTriggered", event("intervention_dismissed"), ["[Telemetry] Intervention triggered"]],
    ["telemetry:event", "onAnyEvent", event("app_switch", "Code"), ["[Telemetry] Event:", "app_switch", "Code"]],
    ["telemetry:event", "onAnyEvent", event("session_end"), ["[Telemetry] Event:", "session_end", undefined]],
    ["telemetry:app-switch", "onAppSwitch", event("app_switch"), ["[Telemetry] App switch:", undefined]],
  ] as const)("%s goes to %s with its console line", async (name, key, payload, line) => {
    const handler = vi.fn();
    await registerTelemetryListeners({ [key]: handler });
    log.mockClear();
    bridge.emit(name, payload);
    expect(handler).toHaveBeenCalledExactlyOnceWith(payload);
    expect(log.mock.calls).toEqual([line]);
  });

  it("a second registration replaces the first: each event reaches only the new handler, once", async () => {
    const first = vi.fn();
    const second = vi.fn();
    await registerTelemetryListeners({ onAppSwitch: first, onAnyEvent: first });
    await registerTelemetryListeners({ onAppSwitch: second });

    bridge.emit("telemetry:app-switch", event("app_switch", "Code"));
    bridge.emit("telemetry:event", event("app_switch", "Code"));
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledOnce();
    expect(bridge.unsubscribed).toEqual(["telemetry:app-switch", "telemetry:event"]);
  });

  it("a refused subscription rejects; the ones made before it stay until the next removal", async () => {
    bridge.refuse("telemetry:tab-switch", "event.listen not allowed");
    const handlers = { onAppSwitch: vi.fn(), onTabSwitch: vi.fn(), onAnyEvent: vi.fn() };
    await expect(registerTelemetryListeners(handlers)).rejects.toBe("event.listen not allowed");
    expect(bridge.subscribed).toEqual(["telemetry:app-switch"]);

    bridge.emit("telemetry:app-switch", event("app_switch", "Code"));
    expect(handlers.onAppSwitch).toHaveBeenCalledOnce();

    await removeTelemetryListeners();
    expect(bridge.listenerCount("telemetry:app-switch")).toBe(0);
  });
});

describe("removeTelemetryListeners", () => {
  it("drops every subscription in order, stops delivery and logs", async () => {
    const handler = vi.fn();
    const remove = await registerTelemetryListeners({
      onAppSwitch: handler,
      onReturnToWhitelisted: handler,
      onAnyEvent: handler,
    });
    log.mockClear();
    await remove();

    expect(bridge.unsubscribed).toEqual([
      "telemetry:app-switch",
      "telemetry:return-to-whitelisted",
      "telemetry:event",
    ]);
    bridge.emit("telemetry:app-switch", event("app_switch", "Code"));
    expect(handler).not.toHaveBeenCalled();
    expect(log.mock.calls).toEqual([["[Telemetry] Listeners cleaned up"]]);
  });

  it("is safe with nothing registered", async () => {
    await removeTelemetryListeners();
    await removeTelemetryListeners();
    expect(bridge.unsubscribed).toEqual([]);
  });
});
