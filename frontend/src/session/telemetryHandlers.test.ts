import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { SessionMode, TelemetryEvent } from "../api/types";
import { setPlatformReader } from "./platform";
import {
  RESUMED_SESSION_HANDLERS as RESUMED,
  STARTED_SESSION_HANDLERS as STARTED,
  type HandlerContext,
  type TelemetryDecision,
  type TelemetryEffect,
} from "./telemetryHandlers";

beforeAll(() => setPlatformReader(() => "linux"));
afterAll(() => setPlatformReader(null));

const app = (appName: string): TelemetryEvent => ({
  id: "e",
  sessionId: "s",
  eventType: "app_switch",
  timestamp: 0,
  appInfo: { appName, bundleId: `/usr/bin/${appName}`, windowTitle: null, activeSince: 0 },
  browserTab: null,
  metadata: null,
});
const tab = (domain: string, browser = "Firefox"): TelemetryEvent => ({
  ...app(""),
  eventType: "tab_switch",
  appInfo: null,
  browserTab: { browser, url: null, title: null, domain },
});

// One session's handlers called in turn, its offense counter carried from one
// event to the next as the hook's ref carries it.
function session(mode: SessionMode, apps: string[] = [], domains: string[] = []) {
  const ctx: HandlerContext = { mode, apps, domains, offenses: 0, now: 42 };
  return {
    ctx,
    fire(handler: TelemetryDecision, event: TelemetryEvent): TelemetryEffect[] {
      const effects = handler(event, ctx);
      for (const effect of effects) if (effect.kind === "offense") ctx.offenses = effect.count;
      return effects;
    },
  };
}
const kinds = (effects: TelemetryEffect[]) => effects.filter((e) => e.kind !== "log").map((e) => e.kind);
function find<K extends TelemetryEffect["kind"]>(effects: TelemetryEffect[], kind: K) {
  return effects.find((e): e is Extract<TelemetryEffect, { kind: K }> => e.kind === kind);
}

describe("a started session", () => {
  it("Flow, four switches to a social application off the list: rising penalties and longer gates", () => {
    const s = session("Flow", ["code"]);
    const seen = [1, 2, 3, 4].map(() => s.fire(STARTED.onNonWhitelistedApp, app("twitter")));
    expect(seen.map((e) => find(e, "enginePenalty")?.points)).toEqual([-5, -5.7, -6, -6.2]);
    expect(seen.map((e) => find(e, "openDelayGate")?.state)).toEqual([
      [10, "Wait to continue, or return to work."],
      [15, "Second time. Is this worth it?"],
      [20, "You're slipping."],
      [30, "Don't let yourself down."],
    ].map(([delaySeconds, message], i) => ({
      isOpen: true,
      triggerName: "twitter",
      triggerApp: "twitter",
      category: "social_media",
      delaySeconds,
      offenseNumber: i + 1,
      message,
    })));
    expect(kinds(seen[0])).toEqual([
      "offense", "enginePenalty", "statsPenalty", "statsAppSwitch", "distraction", "intervention", "openDelayGate",
    ]);
    expect(find(seen[0], "enginePenalty")?.label).toBe("twitter (social media) - not whitelisted");
    expect(find(seen[0], "distraction")).toEqual({ kind: "distraction", category: "social media" });
  });

  it("Legend, the third distraction raises a block screen that carries an extension", () => {
    const s = session("Legend", ["code"]);
    s.fire(STARTED.onNonWhitelistedApp, app("steam"));
    s.fire(STARTED.onNonWhitelistedApp, app("steam"));
    const third = s.fire(STARTED.onNonWhitelistedApp, app("steam"));
    expect(find(third, "intervention")?.type).toBe("block_screen");
    expect(find(third, "openBlockScreen")?.state).toEqual({
      isOpen: true,
      triggerName: "steam",
      triggerApp: "steam",
      category: "gaming",
      offenseNumber: 3,
      message: "Session extended +5 minutes.",
      triggeredExtension: true,
      extensionMinutes: 5,
    });
  });

  it.each<[string, SessionMode, string]>([
    ["Legend, a communication application", "Legend", "slack"],
    ["Zen, a distracting application", "Zen", "twitter"],
  ])("%s off the list costs and is recorded, but opens nothing", (_, mode, name) => {
    const effects = session(mode, ["code"]).fire(STARTED.onNonWhitelistedApp, app(name));
    expect(kinds(effects)).toEqual(["offense", "enginePenalty", "statsPenalty", "statsAppSwitch", "distraction"]);
  });

  it("a productive application off the list costs nothing and is no offense", () => {
    const s = session("Flow", ["notion"]);
    expect(kinds(s.fire(STARTED.onNonWhitelistedApp, app("code")))).toEqual([]);
    expect(s.ctx.offenses).toBe(0);
  });

  it("with a whitelist the app-switch handler only remembers whitelisted applications", () => {
    const s = session("Flow", ["code"]);
    expect(kinds(s.fire(STARTED.onAppSwitch, app("code")))).toEqual(["rememberApp"]);
    expect(kinds(s.fire(STARTED.onAppSwitch, app("twitter")))).toEqual([]);
  });

  it.each<[string, string, number | undefined]>([
    ["a social application", "twitter", -5],
    // Scored with the executable table on Linux: a browser is neutral, not unknown.
    ["a browser", "firefox", -1.2],
    ["an unknown application", "frobnicator", -2.5],
    ["a productive application", "code", undefined],
    ["the program's own window", "tarnwell", undefined],
  ])("an empty whitelist prices %s by itself, with no distraction or gate", (_, name, points) => {
    const s = session("Flow");
    const effects = s.fire(STARTED.onAppSwitch, app(name));
    expect(find(effects, "enginePenalty")?.points).toBe(points);
    expect(kinds(effects)).toEqual(points === undefined ? [] : ["offense", "enginePenalty"]);
  });

  it("counts offenses across handlers and modes' quiet decisions", () => {
    const s = session("Zen");
    s.fire(STARTED.onAppSwitch, app("twitter"));
    s.fire(STARTED.onTabSwitch, tab("youtube.com"));
    s.fire(STARTED.onAppSwitch, app("code"));
    expect(s.ctx.offenses).toBe(2);
    // The next one is priced as the third: -4 x 1 x 1.2.
    expect(find(s.fire(STARTED.onAppSwitch, app("twitter")), "enginePenalty")?.points).toBe(-4.8);
  });

  it.each<[SessionMode, string, object]>([
    ["Flow", "", { kind: "openDelayGate", state: expect.objectContaining({ triggerName: "youtube.com", triggerApp: "Chrome", delaySeconds: 10 }) }],
    ["Flow", "Firefox", { kind: "openDelayGate", state: expect.objectContaining({ triggerApp: "Firefox" }) }],
    ["Legend", "Firefox", { kind: "openBlockScreen", state: expect.objectContaining({ triggerBrowser: "Firefox", message: "youtube.com is blocked." }) }],
  ])("%s, a distracting tab in %j: recorded as a visit and raises its intervention", (mode, browser, opened) => {
    const effects = session(mode).fire(STARTED.onTabSwitch, tab("youtube.com", browser));
    expect(kinds(effects).slice(0, 5)).toEqual(["offense", "enginePenalty", "statsPenalty", "statsDomainVisit", "distraction"]);
    expect(effects.at(-1)).toEqual(opened);
    const state = (effects.at(-1) as { state: object }).state;
    expect(Object.keys(state)).not.toContain(mode === "Legend" ? "triggerApp" : "triggerBrowser");
  });

  it.each([
    ["a whitelisted domain", ["youtube.com"], "youtube.com"],
    ["a productive domain", [], "github.com"],
    ["an unlisted domain", [], "example.org"],
  ])("%s costs nothing", (_, domains, domain) => {
    expect(kinds(session("Flow", [], domains).fire(STARTED.onTabSwitch, tab(domain)))).toEqual([]);
  });

  it.each<[SessionMode, number]>([
    ["Zen", 2.5],
    ["Flow", 2],
    ["Legend", 1.5],
  ])("a return in %s earns the quick-return bonus of %d", (mode, points) => {
    const effects = session(mode).fire(STARTED.onReturnToWhitelisted, app("code"));
    expect(effects.filter((e) => e.kind !== "log")).toEqual([
      { kind: "rememberApp", name: "code" },
      { kind: "engineBonus", points, label: "Returned to code" },
    ]);
  });

  it("a return to the program's own window earns the bonus but is not remembered", () => {
    expect(kinds(session("Flow").fire(STARTED.onReturnToWhitelisted, app("tarnwell")))).toEqual(["engineBonus"]);
  });

  it("events without their application or domain do nothing", () => {
    const bare = { ...app(""), appInfo: null };
    for (const handler of [STARTED.onAppSwitch, STARTED.onNonWhitelistedApp, STARTED.onTabSwitch]) {
      expect(handler(bare, session("Flow").ctx)).toEqual([]);
    }
  });
});

describe("a resumed session", () => {
  it("prices and records a distracting switch but opens no intervention", () => {
    const s = session("Flow", ["code"]);
    s.ctx.offenses = 2;
    const effects = s.fire(RESUMED.onAppSwitch, app("twitter"));
    expect(kinds(effects)).toEqual(["offense", "enginePenalty", "statsPenalty", "distraction"]);
    expect(find(effects, "offense")?.count).toBe(3);
  });

  it("records a distracting tab without keeping the visit", () => {
    expect(kinds(session("Legend").fire(RESUMED.onTabSwitch, tab("youtube.com")))).toEqual([
      "offense", "enginePenalty", "statsPenalty", "distraction",
    ]);
  });

  it("remembers whitelisted applications and returns, never its own window, and earns no bonus", () => {
    const s = session("Flow", ["code", "tarnwell"]);
    expect(kinds(s.fire(RESUMED.onAppSwitch, app("code")))).toEqual(["rememberApp"]);
    expect(kinds(s.fire(RESUMED.onAppSwitch, app("Tarnwell")))).toEqual([]);
    expect(s.fire(RESUMED.onReturnToWhitelisted, app("code"))).toEqual([{ kind: "rememberApp", name: "code" }]);
    expect(s.fire(RESUMED.onReturnToWhitelisted, app("tarnwell"))).toEqual([]);
  });

  it("a neutral application off the list costs nothing", () => {
    expect(kinds(session("Flow", ["code"]).fire(RESUMED.onAppSwitch, app("firefox")))).toEqual([]);
  });
});
