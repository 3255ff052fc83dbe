// The focus categories a running session sorts applications and web domains
// into, the lookup tables behind them, and the whitelist and own-window tests.
// Constant tables and pure functions only; the platform is read through
// currentPlatform() because the tables to consult depend on it.
import type { AppInfo } from "../api/types";
import { currentPlatform, usesExecutableNames } from "./platform";

export const FocusCategory = {
  PRODUCTIVE: "productive",
  NEUTRAL: "neutral",
  COMMUNICATION: "communication",
  SOCIAL_MEDIA: "social_media",
  ENTERTAINMENT: "entertainment",
  GAMING: "gaming",
  UNKNOWN: "unknown",
} as const;
export type FocusCategory = (typeof FocusCategory)[keyof typeof FocusCategory];

/** What the rules read of an application; a full AppInfo fits. */
export interface AppLike {
  appName?: AppInfo["appName"] | null;
  bundleId?: AppInfo["bundleId"];
}

// Tables are written grouped by category and flattened in that order; map
// iteration order therefore matches the written order.
function byCategory(groups: [FocusCategory, string[]][]): ReadonlyMap<string, FocusCategory> {
  const map = new Map<string, FocusCategory>();
  for (const [category, keys] of groups) for (const key of keys) map.set(key, category);
  return map;
}

/** Exact, case-sensitive macOS bundle identifiers. */
export const MAC_BUNDLE_CATEGORIES = byCategory([
  [
    "productive",
    [
      "com.microsoft.VSCode", "com.microsoft.VSCodeInsiders", "com.apple.dt.Xcode",
      "com.sublimetext.4", "com.sublimetext.3", "com.jetbrains.intellij", "com.jetbrains.WebStorm",
      "com.jetbrains.pycharm", "com.jetbrains.goland", "com.jetbrains.rubymine", "com.github.atom",
      "abnerworks.Typora", "com.cursor.Cursor", "com.todesktop.230313mzl4w4u92",
      "com.apple.Terminal", "com.googlecode.iterm2", "dev.warp.Warp-Stable", "co.zeit.hyper",
      "net.kovidgoyal.kitty", "io.alacritty", "com.figma.Desktop", "com.bohemiancoding.sketch3",
      "com.adobe.illustrator", "com.adobe.Photoshop", "com.adobe.InDesign",
      "com.adobe.AfterEffects", "com.affinity.designer", "com.affinity.photo", "notion.id",
      "md.obsidian", "com.apple.Notes", "com.apple.iWork.Pages", "com.apple.iWork.Numbers",
      "com.apple.iWork.Keynote", "com.microsoft.Word", "com.microsoft.Excel",
      "com.microsoft.Powerpoint", "com.google.GoogleDocs", "com.linear", "com.todoist.mac.Todoist",
      "com.culturedcode.ThingsMac", "com.apple.dt.Instruments", "com.postmanlabs.mac",
      "com.docker.docker", "com.insomnia.app", "com.tinyapp.TablePlus",
    ],
  ],
  [
    "neutral",
    [
      "com.apple.finder", "com.apple.Preview", "com.apple.calculator",
      // Both spellings exist in the wild and the lookup is case-sensitive.
      "com.apple.systempreferences", "com.apple.SystemPreferences",
      "com.apple.ActivityMonitor", "com.apple.iCal", "com.1password.1password",
      "com.agilebits.onepassword7", "com.bitwarden.desktop", "com.google.Chrome",
      "com.apple.Safari", "org.mozilla.firefox", "com.microsoft.edgemac", "com.brave.Browser",
      "company.thebrowser.Browser", "com.vivaldi.Vivaldi", "com.operasoftware.Opera",
    ],
  ],
  [
    "communication",
    [
      "com.tinyspeck.slackmacgap", "com.hnc.Discord", "com.apple.MobileSMS", "com.apple.mail",
      "com.microsoft.Outlook", "us.zoom.xos", "com.microsoft.teams", "com.microsoft.teams2",
      "ru.keepcoder.Telegram", "net.whatsapp.WhatsApp", "com.facebook.Messenger",
      "org.whispersystems.signal-desktop", "com.skype.skype",
    ],
  ],
  [
    "social_media",
    [
      "com.twitter.twitter-mac", "com.atebits.Tweetie2", "com.facebook.Facebook",
      "com.burbn.instagram", "com.zhiliaoapp.musically", "com.linkedin.LinkedIn",
      "com.reddit.Reddit", "com.pinterest.PinterestMac",
    ],
  ],
  [
    "entertainment",
    [
      "com.spotify.client", "com.apple.Music", "com.apple.iTunes", "com.netflix.Netflix",
      "tv.twitch.TwitchApp", "com.apple.TV", "com.apple.podcasts", "com.audible.mac",
      "org.videolan.vlc", "io.plex.plex-media-player",
    ],
  ],
  [
    "gaming",
    [
      "com.valvesoftware.steam", "com.epicgames.EpicGamesLauncher", "com.blizzard.bnetlauncher",
      "net.battle.app", "com.riotgames.RiotClient",
    ],
  ],
]);

/** Lower-case executable file names, extension included. */
export const WINDOWS_EXE_CATEGORIES = byCategory([
  [
    "productive",
    [
      "code.exe", "code - insiders.exe", "devenv.exe", "idea64.exe", "idea.exe", "webstorm64.exe",
      "pycharm64.exe", "goland64.exe", "sublime_text.exe", "atom.exe", "cursor.exe",
      "notepad++.exe", "windowsterminal.exe", "cmd.exe", "powershell.exe", "pwsh.exe", "warp.exe",
      "alacritty.exe", "figma.exe", "illustrator.exe", "photoshop.exe", "indesign.exe",
      "afterfx.exe", "notion.exe", "obsidian.exe", "winword.exe", "excel.exe", "powerpnt.exe",
      "onenote.exe", "docker desktop.exe", "postman.exe", "insomnia.exe", "tableplus.exe",
    ],
  ],
  [
    "neutral",
    [
      "explorer.exe", "systemsettings.exe", "taskmgr.exe", "calc.exe", "1password.exe",
      "bitwarden.exe", "chrome.exe", "msedge.exe", "firefox.exe", "brave.exe", "arc.exe",
      "opera.exe", "vivaldi.exe",
    ],
  ],
  [
    "communication",
    [
      "slack.exe", "discord.exe", "teams.exe", "ms-teams.exe", "outlook.exe", "zoom.exe",
      "telegram.exe", "whatsapp.exe", "signal.exe", "skype.exe", "messenger.exe",
    ],
  ],
  ["social_media", ["twitter.exe", "facebook.exe", "instagram.exe", "tiktok.exe", "linkedin.exe"]],
  [
    "entertainment",
    ["spotify.exe", "netflix.exe", "twitch.exe", "vlc.exe", "wmplayer.exe", "plex.exe"],
  ],
  [
    "gaming",
    [
      "steam.exe", "steamwebhelper.exe", "epicgameslauncher.exe", "battle.net.exe",
      "riotclientservices.exe", "origin.exe", "gog galaxy.exe", "ubisoft connect.exe",
    ],
  ],
]);

/**
 * Substring keywords for names, bundle identifiers (paths on Windows) and
 * domains. Order decides: the first keyword found wins, so "mail" beats "code".
 */
export const APP_KEYWORD_CATEGORIES: readonly (readonly [string, FocusCategory])[] = [
  ...(["twitter", "tweetbot", "tweetdeck", "facebook", "instagram", "tiktok", "linkedin",
    "snapchat", "pinterest"].map((k) => [k, "social_media"] as const)),
  ...(["youtube", "netflix", "spotify", "twitch", "reddit", "hulu", "disney", "prime video",
    "amazon video", "plex"].map((k) => [k, "entertainment"] as const)),
  ...(["slack", "discord", "zoom", "teams", "telegram", "whatsapp", "messenger", "outlook",
    "mail", "signal"].map((k) => [k, "communication"] as const)),
  ...(["code", "vscode", "visual studio", "xcode", "terminal", "iterm", "figma", "notion",
    "obsidian", "cursor"].map((k) => [k, "productive"] as const)),
  ...(["steam", "epic games", "battle.net", "riot", "origin", "ubisoft"].map(
    (k) => [k, "gaming"] as const,
  )),
];

/** Lower-case host names; a subdomain inherits its parent's category. */
export const DOMAIN_CATEGORIES = byCategory([
  [
    "social_media",
    [
      "facebook.com", "twitter.com", "x.com", "instagram.com", "tiktok.com", "linkedin.com",
      "pinterest.com", "snapchat.com", "threads.net",
    ],
  ],
  [
    "entertainment",
    [
      "youtube.com", "netflix.com", "hulu.com", "disneyplus.com", "primevideo.com", "twitch.tv",
      "reddit.com", "spotify.com", "soundcloud.com", "9gag.com", "imgur.com",
    ],
  ],
  [
    "productive",
    [
      "github.com", "gitlab.com", "bitbucket.org", "stackoverflow.com", "notion.so", "figma.com",
      "linear.app", "docs.google.com", "sheets.google.com", "slides.google.com",
      "chat.openai.com", "chatgpt.com", "claude.ai", "gemini.google.com",
    ],
  ],
  [
    "communication",
    [
      "slack.com", "discord.com", "mail.google.com", "gmail.com", "outlook.live.com",
      "web.whatsapp.com", "messenger.com",
    ],
  ],
  [
    "gaming",
    ["steampowered.com", "store.steampowered.com", "epicgames.com", "ea.com", "blizzard.com"],
  ],
]);

const DISTRACTING: ReadonlySet<FocusCategory> = new Set([
  "social_media",
  "entertainment",
  "gaming",
]);

export function isDistractingCategory(category: FocusCategory): boolean {
  return DISTRACTING.has(category);
}

function keywordCategory(...haystacks: string[]): FocusCategory | undefined {
  for (const [keyword, category] of APP_KEYWORD_CATEGORIES) {
    if (haystacks.some((text) => text.includes(keyword))) return category;
  }
  return undefined;
}

export function categorizeApp(app: AppLike): FocusCategory {
  const bundleId = app.bundleId ?? "";
  const name = app.appName ?? "";
  const platform = currentPlatform();

  if (platform === "mac" && bundleId !== "") {
    const found = MAC_BUNDLE_CATEGORIES.get(bundleId);
    if (found) return found;
  }
  const lowerName = name.toLowerCase();
  if (usesExecutableNames(platform)) {
    // The probes report names without ".exe"; the table keys carry it.
    const found =
      WINDOWS_EXE_CATEGORIES.get(lowerName) ??
      (lowerName.endsWith(".exe") ? undefined : WINDOWS_EXE_CATEGORIES.get(`${lowerName}.exe`));
    if (found) return found;
  }
  return keywordCategory(lowerName, bundleId.toLowerCase()) ?? "unknown";
}

export function categorizeDomain(domain: string): FocusCategory {
  if (domain === "") return "unknown";
  const lower = domain.toLowerCase();
  const exact = DOMAIN_CATEGORIES.get(lower);
  if (exact) return exact;
  for (const [host, category] of DOMAIN_CATEGORIES) {
    if (lower.endsWith(`.${host}`)) return category;
  }
  // An unlisted site is neutral, not unknown: only an empty domain is unknown.
  return keywordCategory(lower) ?? "neutral";
}

/** Matches both ways, so "Visual Studio Code" on the list admits an app named Code. */
export function isAppWhitelisted(app: AppLike, whitelist: readonly string[]): boolean {
  const name = (app.appName ?? "").toLowerCase();
  return whitelist.some((entry) => {
    const lower = entry.toLowerCase();
    return name.includes(lower) || lower.includes(name);
  });
}

export function isDomainWhitelisted(domain: string, whitelist: readonly string[]): boolean {
  if (domain === "") return false;
  const lower = domain.toLowerCase();
  return whitelist.some((entry) => {
    const e = entry.toLowerCase();
    return e === lower || lower.endsWith(`.${e}`) || e.includes(lower) || lower.includes(e);
  });
}

/** This program's own window is never penalised. */
export function isOwnApp(app: AppLike): boolean {
  return (
    (app.appName ?? "").toLowerCase().includes("tarnwell") ||
    (app.bundleId ?? "").toLowerCase().includes("tarnwell")
  );
}
