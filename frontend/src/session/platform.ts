// Which desktop the page runs on, as far as scoring cares: macOS scores by bundle
// identifier, Windows and Linux by executable name (the Linux probe reports
// executable names the way the Windows probe does). Everything reads the platform
// through currentPlatform(), so tests can pin it with setPlatformReader().

export type Platform = "mac" | "windows" | "linux" | "other";

export function platformFromString(platform: string): Platform {
  const lower = platform.toLowerCase();
  // "mac" first: the Windows test below is a plain substring test.
  if (lower.includes("mac")) return "mac";
  if (lower.includes("win")) return "windows";
  if (lower.includes("linux")) return "linux";
  return "other";
}

function readNavigatorPlatform(): Platform {
  return platformFromString(typeof navigator === "undefined" ? "" : navigator.platform ?? "");
}

let reader: () => Platform = readNavigatorPlatform;

export function currentPlatform(): Platform {
  return reader();
}

/** Replaces how the platform is read; null restores the web view's own string. */
export function setPlatformReader(next: (() => Platform) | null): void {
  reader = next ?? readNavigatorPlatform;
}

/** Platforms whose probe reports executable names, scored with the executable table. */
export function usesExecutableNames(platform: Platform): boolean {
  return platform === "windows" || platform === "linux";
}
