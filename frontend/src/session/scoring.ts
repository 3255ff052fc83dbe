// What a switch costs and what a good action earns in each mode, and which
// intervention follows an offense. Constant tables and pure functions; the
// caller keeps the offense count and hands the results to the bandwidth engine,
// the session's counters and the delay gate / block screen.
import type { SessionMode } from "../api/types";
import {
  categorizeApp,
  categorizeDomain,
  isDistractingCategory,
  isOwnApp,
  type AppLike,
  type FocusCategory,
} from "./categories";

export const MODE_WEIGHTS: Readonly<
  Record<SessionMode, { readonly penaltyWeight: number; readonly bonusWeight: number }>
> = {
  Zen: { penaltyWeight: 1, bonusWeight: 1.25 },
  Flow: { penaltyWeight: 1.25, bonusWeight: 1 },
  Legend: { penaltyWeight: 1.5, bonusWeight: 0.75 },
};

export const BASE_PENALTIES = {
  app_switch_productive: 0,
  app_switch_neutral: -1,
  app_switch_communication: -2,
  app_switch_social_media: -4,
  app_switch_entertainment: -7,
  app_switch_gaming: -8,
  app_switch_unknown: -2,
  app_switch_non_whitelist: -3,
  block_attempt: -8,
  repeated_block_attempt: -10,
  bypass_attempt: -12,
  rapid_switch: -3,
  domain_social_media: -6,
  domain_entertainment: -8,
  domain_non_whitelist: -3,
} as const;
export type PenaltyKey = keyof typeof BASE_PENALTIES;

export const BASE_BONUSES = {
  delay_gate_returned: 3,
  block_accepted: 2,
  quick_return: 2,
  temptation_resisted: 2,
  self_close_distraction: 1,
  focus_streak_5min: 2,
  focus_streak_15min: 4,
  focus_streak_30min: 7,
  reset_walk: 5,
} as const;
export type BonusKey = keyof typeof BASE_BONUSES;

export const ESCALATION_MULTIPLIERS = [1, 1.15, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5] as const;
export const DELAY_GATE_SECONDS = [10, 15, 20, 30] as const;
export const EXTENSION_OFFENSES = [3, 6, 9, 12] as const;
export const EXTENSION_MINUTES = 5;

export interface PenaltyResult {
  basePenalty: number;
  modeWeight: number;
  escalationMultiplier: number;
  finalPenalty: number;
  category: FocusCategory;
  penaltyType: string;
  categoryName: string;
}

export interface BonusResult {
  baseBonus: number;
  modeWeight: number;
  finalBonus: number;
  bonusType: BonusKey;
}

export type InterventionType = "none" | "delay_gate" | "communication_warning" | "block_screen";

export interface InterventionDecision {
  type: InterventionType;
  delaySeconds?: number;
  canWaitThrough: boolean;
  triggerExtension: boolean;
  extensionMinutes: number;
  message?: string;
}

/** One decimal, exact halves towards positive infinity (so -1.25 becomes -1.2). */
export function roundToTenth(value: number): number {
  return Math.round(value * 10) / 10;
}

export function getModeWeights(mode: SessionMode) {
  return MODE_WEIGHTS[mode];
}

// Offense numbers below 1 take the first entry, those past the table its last.
function byOffense<T>(table: readonly T[], offense: number): T {
  const index = Math.min(Math.max(offense - 1, 0), table.length - 1);
  return table[index];
}

export function getEscalationMultiplier(offense: number): number {
  return byOffense(ESCALATION_MULTIPLIERS, offense);
}

export function getDelayGateSeconds(offense: number): number {
  return byOffense(DELAY_GATE_SECONDS, offense);
}

export function isExtensionOffense(offense: number): boolean {
  return (EXTENSION_OFFENSES as readonly number[]).includes(offense);
}

export function getPenaltyKeyForCategory(category: FocusCategory | string): PenaltyKey {
  switch (category) {
    case "productive":
      return "app_switch_productive";
    case "neutral":
      return "app_switch_neutral";
    case "communication":
      return "app_switch_communication";
    case "social_media":
      return "app_switch_social_media";
    case "entertainment":
      return "app_switch_entertainment";
    case "gaming":
      return "app_switch_gaming";
    default:
      return "app_switch_unknown";
  }
}

/** "social_media" reads "social media"; the others are unchanged. */
export function categoryDisplayName(category: FocusCategory): string {
  return category.replace("_", " ");
}

function free(category: FocusCategory, penaltyType: string, categoryName: string): PenaltyResult {
  return {
    basePenalty: 0,
    modeWeight: 1,
    escalationMultiplier: 1,
    finalPenalty: 0,
    category,
    penaltyType,
    categoryName,
  };
}

function charged(
  basePenalty: number,
  mode: SessionMode,
  offense: number,
  category: FocusCategory,
  penaltyType: string,
): PenaltyResult {
  const modeWeight = MODE_WEIGHTS[mode].penaltyWeight;
  const escalationMultiplier = isDistractingCategory(category)
    ? getEscalationMultiplier(offense)
    : 1;
  // Formed strictly left to right: regrouping changes the double near halves
  // (-7 x 1.5 x 1.3 rounds to -13.6; -7 x (1.5 x 1.3) would give -13.7).
  const finalPenalty = roundToTenth(basePenalty * modeWeight * escalationMultiplier);
  return {
    basePenalty,
    modeWeight,
    escalationMultiplier,
    finalPenalty,
    category,
    penaltyType,
    categoryName: categoryDisplayName(category),
  };
}

export function calculateAppPenalty(
  app: AppLike,
  mode: SessionMode,
  offense: number,
  whitelisted = false,
): PenaltyResult {
  const category = categorizeApp(app);
  const categoryName = categoryDisplayName(category);
  if (isOwnApp(app)) return free("productive", "tarnwell", "Tarnwell");
  if (whitelisted) return free(category, "whitelisted", categoryName);
  if (category === "productive") return free(category, "productive", categoryName);
  const key = getPenaltyKeyForCategory(category);
  return charged(BASE_PENALTIES[key], mode, offense, category, key);
}

export function calculateDomainPenalty(
  domain: string,
  mode: SessionMode,
  offense: number,
  whitelisted = false,
): PenaltyResult {
  const category = categorizeDomain(domain);
  const categoryName = categoryDisplayName(category);
  if (whitelisted) return free(category, "whitelisted_domain", categoryName);
  if (category === "productive" || category === "neutral") {
    return free(category, `${category}_domain`, categoryName);
  }
  switch (category) {
    case "social_media":
      return charged(BASE_PENALTIES.domain_social_media, mode, offense, category, "domain_social_media");
    case "entertainment":
      return charged(BASE_PENALTIES.domain_entertainment, mode, offense, category, "domain_entertainment");
    case "communication":
      return charged(BASE_PENALTIES.app_switch_communication, mode, offense, category, "domain_communication");
    default:
      // Gaming sites still escalate: escalation follows the category, not the key.
      return charged(BASE_PENALTIES.domain_non_whitelist, mode, offense, category, "domain_non_whitelist");
  }
}

export function calculateBonus(key: BonusKey, mode: SessionMode): BonusResult {
  const baseBonus = BASE_BONUSES[key];
  const modeWeight = MODE_WEIGHTS[mode].bonusWeight;
  return { baseBonus, modeWeight, finalBonus: roundToTenth(baseBonus * modeWeight), bonusType: key };
}

export function getDelayGateMessage(offense: number): string {
  switch (offense) {
    case 1:
      return "Wait to continue, or return to work.";
    case 2:
      return "Second time. Is this worth it?";
    case 3:
      return "You're slipping.";
    default:
      return "Don't let yourself down.";
  }
}

export function getBlockMessage(offense: number, appName: string): string {
  switch (offense) {
    case 1:
      return `${appName} is blocked.`;
    case 2:
      return `Again? ${appName} is blocked.`;
    case 3:
      return "Session extended +5 minutes.";
    case 4:
    case 5:
      return "You're fighting yourself.";
    default:
      return "The wall is here to help you.";
  }
}

const NO_INTERVENTION: InterventionDecision = {
  type: "none",
  canWaitThrough: true,
  triggerExtension: false,
  extensionMinutes: 0,
};

function blockScreen(offense: number, message: string): InterventionDecision {
  const triggerExtension = isExtensionOffense(offense);
  return {
    type: "block_screen",
    canWaitThrough: false,
    triggerExtension,
    extensionMinutes: triggerExtension ? EXTENSION_MINUTES : 0,
    message,
  };
}

/**
 * Asked only after an offense has cost points, so the program's own window
 * (which never costs any) needs no exemption here.
 */
export function decideIntervention(
  app: AppLike,
  mode: SessionMode,
  offense: number,
  alreadyWarned = false,
): InterventionDecision {
  if (mode === "Zen") return { ...NO_INTERVENTION };
  const category = categorizeApp(app);
  const distracting = isDistractingCategory(category);
  if (!distracting && category !== "communication") return { ...NO_INTERVENTION };

  if (mode === "Flow") {
    if (!distracting) return { ...NO_INTERVENTION };
    return {
      type: "delay_gate",
      delaySeconds: getDelayGateSeconds(offense),
      canWaitThrough: true,
      triggerExtension: false,
      extensionMinutes: 0,
      message: getDelayGateMessage(offense),
    };
  }
  if (mode === "Legend") {
    if (category === "communication") {
      if (alreadyWarned) return blockScreen(offense, "Communication apps are blocked for this session.");
      return {
        type: "communication_warning",
        delaySeconds: 30,
        canWaitThrough: true,
        triggerExtension: false,
        extensionMinutes: 0,
        message: "You have 30 seconds. After that, communication apps are blocked.",
      };
    }
    return blockScreen(offense, getBlockMessage(offense, app.appName ?? ""));
  }
  return { ...NO_INTERVENTION };
}
