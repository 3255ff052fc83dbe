import { describe, expect, it } from "vitest";
import { getBadgeDefinition, type BadgeDefinition } from "../../badges/definitions";
import { buildLinkedInText, buildShareText, type ShareStats } from "./shareText";
import { PRODUCT_URL } from "./shareTargets";

function badge(id: string): BadgeDefinition {
  const found = getBadgeDefinition(id);
  if (!found) throw new Error(`no badge ${id}`);
  return found;
}

const LINKEDIN_TAIL =
  "\n\n🎯 Building better focus habits with Tarnwell - a desktop app that helps you stay focused and track your productivity." +
  "\n\n#Productivity #Focus #DeepWork #Tarnwell\n\n" +
  PRODUCT_URL;

describe("buildShareText", () => {
  const cases: { name: string; id: string; stats: ShareStats; text: string }[] = [
    {
      name: "no figures",
      id: "week_warrior",
      stats: {},
      text: `7-DAY FOCUS STREAK! One full week. 📅\n\n#Tarnwell #WeekWarrior #7DayStreak\n\n${PRODUCT_URL}`,
    },
    {
      name: "a streak and hours",
      id: "first_share",
      stats: { streak: 4, totalHours: 12, totalSessions: 30 },
      text: `Just shared my first Tarnwell achievement! 📢 🔥 4-day streak! ⏱️ 12h focused\n\n#Tarnwell\n\n${PRODUCT_URL}`,
    },
    {
      name: "a one-day streak and zero hours add nothing",
      id: "first_share",
      stats: { streak: 1, totalHours: 0 },
      text: `Just shared my first Tarnwell achievement! 📢\n\n#Tarnwell\n\n${PRODUCT_URL}`,
    },
    {
      name: "hours without a streak",
      id: "doomscroller",
      stats: { streak: 0, totalHours: 2.5 },
      text: `I tried to escape 5+ times today. The wall said no. 📱 ⏱️ 2.5h focused\n\n#Tarnwell #Doomscroller\n\n${PRODUCT_URL}`,
    },
  ];
  it.each(cases)("$name", ({ id, stats, text }) => {
    expect(buildShareText({ badge: badge(id), stats })).toBe(text);
  });
});

describe("buildLinkedInText", () => {
  const cases: { name: string; id: string; stats: ShareStats; text: string }[] = [
    {
      name: "an emoji in mid-text leaves its two blanks",
      id: "the_fall",
      stats: {},
      text: "I fell hard today. Bandwidth:  But I didn't quit." + LINKEDIN_TAIL,
    },
    {
      name: "exclamations become one full stop and the closing emoji goes",
      id: "first_blood",
      stats: {},
      text: "Just completed my first focus session with Tarnwell. The journey begins." + LINKEDIN_TAIL,
    },
    {
      name: "a run of exclamations becomes one stop; other emoji stay",
      id: "monthly_master",
      stats: {},
      text: "30-DAY FOCUS STREAK. A FULL MONTH. I'm not the same person I was. 🗓️" + LINKEDIN_TAIL,
    },
    {
      name: "every figure",
      id: "rock_bottom",
      stats: { streak: 9, totalHours: 40, totalSessions: 55 },
      text:
        "ROCK BOTTOM. Bandwidth nearly zero. But I finished." +
        "\n\n📊 Current streak: 9 days\n⏱️ Total focus time: 40 hours\n✅ Sessions completed: 55" +
        LINKEDIN_TAIL,
    },
    {
      name: "figures of 1 and 0: only the sessions count",
      id: "serial_offender",
      stats: { streak: 1, totalHours: 0, totalSessions: 1 },
      text: "10+ BLOCKS in one session. I'm a serial offender." + "\n✅ Sessions completed: 1" + LINKEDIN_TAIL,
    },
  ];
  it.each(cases)("$name", ({ id, stats, text }) => {
    expect(buildLinkedInText({ badge: badge(id), stats })).toBe(text);
  });
});
