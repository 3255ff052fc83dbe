// Penalties, bonuses and interventions per mode and offense number, rounding included.
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { SessionMode } from "../api/types";
import { setPlatformReader } from "./platform";
import {
  calculateAppPenalty,
  calculateBonus,
  calculateDomainPenalty,
  decideIntervention,
  getBlockMessage,
  getDelayGateMessage,
  getDelayGateSeconds,
  getEscalationMultiplier,
  getModeWeights,
  getPenaltyKeyForCategory,
  isExtensionOffense,
  roundToTenth,
  type BonusKey,
  type InterventionDecision,
} from "./scoring";

beforeEach(() => setPlatformReader(() => "windows"));
afterEach(() => setPlatformReader(null));

const app = (appName: string, bundleId: string | null = null) => ({
  appName,
  bundleId,
  windowTitle: null,
  activeSince: 0,
});

// Representative applications by category, as the Windows probe names them.
const APPS = {
  productive: app("Code"),
  neutral: app("chrome"),
  communication: app("Slack"),
  social_media: app("TikTok"),
  entertainment: app("Netflix"),
  gaming: app("Steam"),
  unknown: app("Zorblax"),
};

describe("rounding to one decimal", () => {
  it.each([
    [-1.25, -1.2],
    [-8.75, -8.7],
    [3.75, 3.8],
    [2.25, 2.3],
    [-4.050000000000001, -4.1],
    [-8.049999999999999, -8.0],
  ])("%d becomes %d", (value, rounded) => {
    expect(roundToTenth(value)).toBe(rounded);
  });
});

describe("offense tables", () => {
  it.each([
    [-3, 1, 10], [0, 1, 10], [1, 1, 10], [2, 1.15, 15], [3, 1.2, 20], [4, 1.25, 30],
    [5, 1.3, 30], [6, 1.35, 30], [7, 1.4, 30], [8, 1.45, 30], [9, 1.5, 30], [10, 1.5, 30], [40, 1.5, 30],
  ])("offense %i: multiplier %d, delay %i s", (offense, multiplier, seconds) => {
    expect(getEscalationMultiplier(offense)).toBe(multiplier);
    expect(getDelayGateSeconds(offense)).toBe(seconds);
  });

  it("extends only at offenses 3, 6, 9 and 12", () => {
    const extending = Array.from({ length: 16 }, (_, i) => i).filter(isExtensionOffense);
    expect(extending).toEqual([3, 6, 9, 12]);
  });

  it.each([
    ["Zen", 1, 1.25],
    ["Flow", 1.25, 1],
    ["Legend", 1.5, 0.75],
  ] as const)("%s weighs penalties by %d and bonuses by %d", (mode, penaltyWeight, bonusWeight) => {
    expect(getModeWeights(mode)).toEqual({ penaltyWeight, bonusWeight });
  });

  it.each([
    ["productive", "app_switch_productive"],
    ["neutral", "app_switch_neutral"],
    ["communication", "app_switch_communication"],
    ["social_media", "app_switch_social_media"],
    ["entertainment", "app_switch_entertainment"],
    ["gaming", "app_switch_gaming"],
    ["unknown", "app_switch_unknown"],
    ["something else", "app_switch_unknown"],
  ])("category %s takes %s", (category, key) => {
    expect(getPenaltyKeyForCategory(category)).toBe(key);
  });
});

describe("calculateAppPenalty", () => {
  it.each<[keyof typeof APPS, SessionMode, number, number]>([
    ["neutral", "Zen", 1, -1],
    ["neutral", "Flow", 1, -1.2],
    ["neutral", "Legend", 1, -1.5],
    ["communication", "Zen", 1, -2],
    ["communication", "Flow", 1, -2.5],
    ["communication", "Legend", 5, -3], // never escalates
    ["unknown", "Zen", 1, -2],
    ["unknown", "Flow", 1, -2.5],
    ["unknown", "Legend", 9, -3], // never escalates
    ["social_media", "Zen", 1, -4],
    ["social_media", "Flow", 1, -5],
    ["social_media", "Legend", 1, -6],
    ["entertainment", "Zen", 1, -7],
    ["entertainment", "Flow", 1, -8.7],
    ["entertainment", "Legend", 1, -10.5],
    ["gaming", "Zen", 1, -8],
    ["gaming", "Flow", 1, -10],
    ["gaming", "Legend", 1, -12],
    // Flow, four social-media offenses in a row.
    ["social_media", "Flow", 2, -5.7],
    ["social_media", "Flow", 3, -6],
    ["social_media", "Flow", 4, -6.2],
    ["gaming", "Legend", 9, -18],
    ["gaming", "Legend", 15, -18],
    // -7 x 1.15 is a hair under -8.05 in double precision.
    ["entertainment", "Zen", 2, -8],
    // -7 x 1.5 x 1.3 = -13.65 (just under the half): -13.6; grouped as
    // -7 x (1.5 x 1.3) it would be just over and round to -13.7.
    ["entertainment", "Legend", 5, -13.6],
  ])("%s in %s, offense %i: %d", (category, mode, offense, expected) => {
    expect(calculateAppPenalty(APPS[category], mode, offense).finalPenalty).toBe(expected);
  });

  it("reports every part of the product, in order", () => {
    expect(calculateAppPenalty(APPS.social_media, "Legend", 3)).toStrictEqual({
      basePenalty: -4,
      modeWeight: 1.5,
      escalationMultiplier: 1.2,
      finalPenalty: -7.2,
      category: "social_media",
      penaltyType: "app_switch_social_media",
      categoryName: "social media",
    });
  });

  it.each([
    ["own window, even unlisted", app("tarnwell"), false, "productive", "tarnwell", "Tarnwell"],
    ["own window over the whitelist", app("Tarnwell"), true, "productive", "tarnwell", "Tarnwell"],
    ["own window by path", app("WebKitWebProcess", "/opt/tarnwell/tarnwell"), false, "productive", "tarnwell", "Tarnwell"],
    ["whitelisted distraction", APPS.entertainment, true, "entertainment", "whitelisted", "entertainment"],
    ["productive", APPS.productive, false, "productive", "productive", "productive"],
  ] as const)("costs nothing: %s", (_case, appInfo, whitelisted, category, penaltyType, categoryName) => {
    expect(calculateAppPenalty(appInfo, "Legend", 9, whitelisted)).toStrictEqual({
      basePenalty: 0,
      modeWeight: 1,
      escalationMultiplier: 1,
      finalPenalty: 0,
      category,
      penaltyType,
      categoryName,
    });
  });
});

describe("calculateDomainPenalty", () => {
  it.each<[string, SessionMode, number, string, number, number]>([
    ["instagram.com", "Zen", 1, "domain_social_media", 1, -6],
    ["instagram.com", "Flow", 2, "domain_social_media", 1.15, -8.6],
    ["youtube.com", "Zen", 1, "domain_entertainment", 1, -8],
    ["youtube.com", "Flow", 1, "domain_entertainment", 1, -10],
    ["slack.com", "Legend", 4, "domain_communication", 1, -3],
    // Gaming sites take the generic base but still escalate.
    ["store.steampowered.com", "Zen", 6, "domain_non_whitelist", 1.35, -4.1],
    // An empty domain is "unknown": the generic base, no escalation; -3.75
    // is an exact half and goes towards zero.
    ["", "Flow", 3, "domain_non_whitelist", 1, -3.7],
    // -6 x 1.5 x 1.35 = -12.15 (just under): -12.1; regrouped it would be -12.2.
    ["twitter.com", "Legend", 6, "domain_social_media", 1.35, -12.1],
  ])("%j in %s, offense %i: %s x %d = %d", (domain, mode, offense, type, multiplier, expected) => {
    const result = calculateDomainPenalty(domain, mode, offense);
    expect(result.penaltyType).toBe(type);
    expect(result.escalationMultiplier).toBe(multiplier);
    expect(result.finalPenalty).toBe(expected);
  });

  it.each([
    ["youtube.com", true, "whitelisted_domain"],
    ["github.com", false, "productive_domain"],
    ["example.org", false, "neutral_domain"],
  ])("%j (whitelisted %s) costs nothing as %s", (domain, whitelisted, type) => {
    const result = calculateDomainPenalty(domain, "Legend", 9, whitelisted);
    expect(result).toMatchObject({ finalPenalty: 0, modeWeight: 1, escalationMultiplier: 1, penaltyType: type });
  });
});

describe("calculateBonus", () => {
  it.each<[BonusKey, SessionMode, number]>([
    ["quick_return", "Zen", 2.5],
    ["quick_return", "Flow", 2],
    ["quick_return", "Legend", 1.5],
    ["delay_gate_returned", "Zen", 3.8],
    ["delay_gate_returned", "Flow", 3],
    ["delay_gate_returned", "Legend", 2.3],
    ["block_accepted", "Zen", 2.5],
    ["block_accepted", "Flow", 2],
    ["block_accepted", "Legend", 1.5],
    ["self_close_distraction", "Legend", 0.8],
    ["focus_streak_30min", "Legend", 5.3],
    ["reset_walk", "Zen", 6.3],
  ])("%s in %s earns %d", (key, mode, expected) => {
    const result = calculateBonus(key, mode);
    expect(result.finalBonus).toBe(expected);
    expect(result.bonusType).toBe(key);
    expect(result.modeWeight).toBe(getModeWeights(mode).bonusWeight);
  });
});

describe("decideIntervention", () => {
  const NONE: InterventionDecision = { type: "none", canWaitThrough: true, triggerExtension: false, extensionMinutes: 0 };
  const gate = (delaySeconds: number, message: string): InterventionDecision => ({
    type: "delay_gate", delaySeconds, canWaitThrough: true, triggerExtension: false, extensionMinutes: 0, message,
  });
  const block = (extends_: boolean, message: string): InterventionDecision => ({
    type: "block_screen", canWaitThrough: false, triggerExtension: extends_, extensionMinutes: extends_ ? 5 : 0, message,
  });

  it.each<[string, keyof typeof APPS, SessionMode, number, boolean, InterventionDecision]>([
    ["Zen never interrupts", "gaming", "Zen", 3, false, NONE],
    ["Zen, communication", "communication", "Zen", 1, true, NONE],
    ["productive", "productive", "Legend", 3, false, NONE],
    ["neutral", "neutral", "Legend", 3, false, NONE],
    ["unknown", "unknown", "Flow", 1, false, NONE],
    ["Flow, communication", "communication", "Flow", 2, true, NONE],
    ["Flow, 1st", "social_media", "Flow", 1, false, gate(10, "Wait to continue, or return to work.")],
    ["Flow, 2nd", "entertainment", "Flow", 2, false, gate(15, "Second time. Is this worth it?")],
    ["Flow, 3rd", "gaming", "Flow", 3, false, gate(20, "You're slipping.")],
    ["Flow, 4th", "social_media", "Flow", 4, false, gate(30, "Don't let yourself down.")],
    ["Flow, 7th", "social_media", "Flow", 7, false, gate(30, "Don't let yourself down.")],
    ["Legend, 1st", "entertainment", "Legend", 1, false, block(false, "Netflix is blocked.")],
    ["Legend, 2nd", "entertainment", "Legend", 2, false, block(false, "Again? Netflix is blocked.")],
    ["Legend, 3rd extends", "gaming", "Legend", 3, false, block(true, "Session extended +5 minutes.")],
    ["Legend, 4th", "gaming", "Legend", 4, false, block(false, "You're fighting yourself.")],
    ["Legend, 5th", "gaming", "Legend", 5, false, block(false, "You're fighting yourself.")],
    ["Legend, 6th extends", "gaming", "Legend", 6, false, block(true, "The wall is here to help you.")],
    ["Legend, 12th extends", "gaming", "Legend", 12, false, block(true, "The wall is here to help you.")],
    ["Legend, 13th does not", "gaming", "Legend", 13, false, block(false, "The wall is here to help you.")],
    ["Legend, communication, not warned", "communication", "Legend", 3, false, {
      type: "communication_warning", delaySeconds: 30, canWaitThrough: true, triggerExtension: false,
      extensionMinutes: 0, message: "You have 30 seconds. After that, communication apps are blocked.",
    }],
    ["Legend, communication, warned", "communication", "Legend", 2, true,
      block(false, "Communication apps are blocked for this session.")],
    ["Legend, communication, warned, 3rd", "communication", "Legend", 3, true,
      block(true, "Communication apps are blocked for this session.")],
  ])("%s", (_case, category, mode, offense, warned, decision) => {
    expect(decideIntervention(APPS[category], mode, offense, warned)).toStrictEqual(decision);
  });
});

describe("messages", () => {
  it.each([
    [0, "Don't let yourself down."],
    [1, "Wait to continue, or return to work."],
    [2, "Second time. Is this worth it?"],
    [3, "You're slipping."],
    [4, "Don't let yourself down."],
  ])("delay gate, offense %i: %s", (offense, message) => {
    expect(getDelayGateMessage(offense)).toBe(message);
  });

  it.each([
    [1, "Steam is blocked."],
    [2, "Again? Steam is blocked."],
    [3, "Session extended +5 minutes."],
    [4, "You're fighting yourself."],
    [5, "You're fighting yourself."],
    [6, "The wall is here to help you."],
    [0, "The wall is here to help you."],
  ])("block screen, offense %i: %s", (offense, message) => {
    expect(getBlockMessage(offense, "Steam")).toBe(message);
  });
});
