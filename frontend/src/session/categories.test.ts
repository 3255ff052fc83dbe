// Focus categories: the lookup tables, keyword order, platform choice, whitelists and the own window.
import { afterEach, describe, expect, it } from "vitest";
import {
  APP_KEYWORD_CATEGORIES,
  categorizeApp,
  categorizeDomain,
  DOMAIN_CATEGORIES,
  isAppWhitelisted,
  isDistractingCategory,
  isDomainWhitelisted,
  isOwnApp,
  MAC_BUNDLE_CATEGORIES,
  WINDOWS_EXE_CATEGORIES,
  type FocusCategory,
} from "./categories";
import { currentPlatform, platformFromString, setPlatformReader, type Platform } from "./platform";

afterEach(() => setPlatformReader(null));

function countByCategory(entries: Iterable<readonly [string, FocusCategory]>) {
  const counts: Record<string, number> = {};
  for (const [, category] of entries) counts[category] = (counts[category] ?? 0) + 1;
  return counts;
}

describe("platform", () => {
  it.each([
    ["MacIntel", "mac"],
    ["Win32", "windows"],
    ["Windows", "windows"],
    ["Linux x86_64", "linux"],
    ["", "other"],
    ["iPhone", "other"],
  ])("%j is %s", (text, platform) => {
    expect(platformFromString(text)).toBe(platform);
  });

  it("is read through the settable reader, and falls back to the web view's string", () => {
    setPlatformReader(() => "mac");
    expect(currentPlatform()).toBe("mac");
    setPlatformReader(null);
    expect(currentPlatform()).toBe(platformFromString(navigator.platform));
  });
});

describe("category tables", () => {
  it.each([
    ["macOS bundle identifiers", MAC_BUNDLE_CATEGORIES, 100,
      { productive: 46, neutral: 18, communication: 13, social_media: 8, entertainment: 10, gaming: 5 }],
    ["Windows executables", WINDOWS_EXE_CATEGORIES, 76,
      { productive: 33, neutral: 13, communication: 11, social_media: 5, entertainment: 6, gaming: 8 }],
    ["domains", DOMAIN_CATEGORIES, 46,
      { social_media: 9, entertainment: 11, productive: 14, communication: 7, gaming: 5 }],
  ] as const)("%s: %i entries in these groups", (_name, table, size, groups) => {
    expect(table.size).toBe(size);
    expect(countByCategory(table)).toEqual(groups);
  });

  it("executable and domain keys are lower-case, so lower-cased lookups can find them", () => {
    for (const key of [...WINDOWS_EXE_CATEGORIES.keys(), ...DOMAIN_CATEGORIES.keys()]) {
      expect(key).toBe(key.toLowerCase());
    }
  });

  it("keywords come in the order that decides between them", () => {
    expect(APP_KEYWORD_CATEGORIES.map(([keyword]) => keyword)).toEqual([
      "twitter", "tweetbot", "tweetdeck", "facebook", "instagram", "tiktok", "linkedin", "snapchat", "pinterest",
      "youtube", "netflix", "spotify", "twitch", "reddit", "hulu", "disney", "prime video", "amazon video", "plex",
      "slack", "discord", "zoom", "teams", "telegram", "whatsapp", "messenger", "outlook", "mail", "signal",
      "code", "vscode", "visual studio", "xcode", "terminal", "iterm", "figma", "notion", "obsidian", "cursor",
      "steam", "epic games", "battle.net", "riot", "origin", "ubisoft",
    ]);
    expect(countByCategory(APP_KEYWORD_CATEGORIES)).toEqual({
      social_media: 9, entertainment: 10, communication: 10, productive: 10, gaming: 6,
    });
  });

  it.each([
    ["social_media", true], ["entertainment", true], ["gaming", true],
    ["productive", false], ["neutral", false], ["communication", false], ["unknown", false],
  ] as const)("%s distracting: %s", (category, distracting) => {
    expect(isDistractingCategory(category)).toBe(distracting);
  });
});

describe("categorizeApp", () => {
  it.each<[Platform, string, string | null, FocusCategory]>([
    // The probe reports names without ".exe"; the lookup appends it.
    ["windows", "chrome", null, "neutral"],
    ["windows", "Docker Desktop", null, "productive"],
    ["windows", "CODE.EXE", null, "productive"],
    ["windows", "steamwebhelper", "C:\\Program Files (x86)\\Steam\\steamwebhelper.exe", "gaming"],
    // In neither table, found by keyword.
    ["windows", "Microsoft Teams", null, "communication"],
    // "mail" comes before "code" in the keyword order.
    ["windows", "Mail Code Helper", null, "communication"],
    // On Windows the bundle identifier is the executable's path: a folder name counts.
    ["windows", "launcher", "C:\\Games\\Riot Games\\launcher.exe", "gaming"],
    ["windows", "Zorblax", null, "unknown"],
    // The macOS table is never consulted off macOS.
    ["windows", "Safari", "com.apple.Safari", "unknown"],
    // Linux probes report executable names too, so the same table serves.
    ["linux", "firefox", "/usr/lib/firefox/firefox", "neutral"],
    ["linux", "code", "/usr/share/code/code", "productive"],
    ["linux", "vlc", null, "entertainment"],
    ["mac", "System Settings", "com.apple.SystemPreferences", "neutral"],
    ["mac", "System Preferences", "com.apple.systempreferences", "neutral"],
    // Exact and case-sensitive: a mis-cased identifier falls through to keywords.
    ["mac", "Finder", "COM.APPLE.FINDER", "unknown"],
    ["mac", "Slack", "com.tinyspeck.slackmacgap", "communication"],
    // The executable table is not consulted on macOS.
    ["mac", "chrome", null, "unknown"],
    ["mac", "Spotify", "", "entertainment"],
    ["other", "chrome", null, "unknown"],
    ["other", "YouTube Music", null, "entertainment"],
  ])("on %s, %j (%j) is %s", (platform, appName, bundleId, category) => {
    setPlatformReader(() => platform);
    expect(categorizeApp({ appName, bundleId })).toBe(category);
  });

  it("reads a missing name and bundle identifier as empty", () => {
    setPlatformReader(() => "windows");
    expect(categorizeApp({})).toBe("unknown");
  });
});

describe("categorizeDomain", () => {
  it.each<[string, FocusCategory]>([
    ["", "unknown"],
    ["youtube.com", "entertainment"],
    ["YouTube.COM", "entertainment"],
    // A subdomain inherits its parent's category.
    ["m.youtube.com", "entertainment"],
    ["gist.github.com", "productive"],
    ["docs.google.com", "productive"],
    ["mail.google.com", "communication"],
    ["store.steampowered.com", "gaming"],
    ["x.com", "social_media"],
    // A suffix match needs the dot: this host is not under x.com.
    ["box.com", "neutral"],
    // A host merely containing a keyword takes the keyword's category.
    ["mail.example.org", "communication"],
    ["tweetdeck.example.net", "social_media"],
    ["google.com", "neutral"],
    ["example.org", "neutral"],
  ])("%j is %s", (domain, category) => {
    expect(categorizeDomain(domain)).toBe(category);
  });
});

describe("whitelists", () => {
  it.each<[string, string[], boolean]>([
    ["Slack", ["slack"], true],
    // Both ways: the entry may contain the name.
    ["Code", ["Visual Studio Code"], true],
    ["Google Chrome", ["chrome"], true],
    ["Spotify", ["slack", "code"], false],
    ["Spotify", [], false],
    // An empty entry admits everything.
    ["Spotify", [""], true],
  ])("application %j on %j: %s", (appName, list, expected) => {
    expect(isAppWhitelisted({ appName, bundleId: null }, list)).toBe(expected);
  });

  it.each<[string, string[], boolean]>([
    ["github.com", ["GitHub.com"], true],
    ["gist.github.com", ["github.com"], true],
    ["github.com", ["https://github.com/org"], true],
    ["docs.rs", ["rs"], true],
    ["youtube.com", ["github.com"], false],
    ["", ["github.com"], false],
    ["", [""], false],
    ["youtube.com", [""], true],
    ["youtube.com", [], false],
  ])("domain %j on %j: %s", (domain, list, expected) => {
    expect(isDomainWhitelisted(domain, list)).toBe(expected);
  });

  it.each<[string, string | null, boolean]>([
    ["tarnwell", null, true],
    ["Tarnwell", null, true],
    ["WebKitWebProcess", "/opt/Tarnwell/tarnwell", true],
    ["Code", "C:\\Program Files\\Microsoft VS Code\\Code.exe", false],
  ])("own window: %j (%j) is %s", (appName, bundleId, expected) => {
    expect(isOwnApp({ appName, bundleId })).toBe(expected);
  });
});
