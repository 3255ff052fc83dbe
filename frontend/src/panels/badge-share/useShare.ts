// Sharing a badge: opening a service's share page in the default browser,
// copying the text, and counting each share in the back end.
import { useMemo } from "react";
import { backendApi } from "../../api/backendApi";
import { openUrl } from "../../shell";
import { buildLinkedInText, buildShareText, type ShareRequest } from "./shareText";
import { linkedInShareUrl, twitterShareUrl } from "./shareTargets";

const LOG = "[Share]";

/** Opens an address in the system's default browser through the shell's opener. */
export function openExternalUrl(url: string): Promise<void> {
  return openUrl(url);
}

// A refused opener must not cost the user the share: the page's own window
// opening is the last resort.
async function openSharePage(url: string, service: string): Promise<void> {
  try {
    await openExternalUrl(url);
    console.log(`${LOG} Opened ${service} share URL`);
  } catch (error) {
    console.error(`${LOG} Failed to open ${service}:`, error);
    window.open(url, "_blank");
  }
}

export async function shareToTwitter(request: ShareRequest): Promise<void> {
  await openSharePage(twitterShareUrl(buildShareText(request)), "Twitter");
}

export async function shareToLinkedIn(request: ShareRequest): Promise<void> {
  await openSharePage(linkedInShareUrl(buildLinkedInText(request)), "LinkedIn");
}

export async function shareToClipboard(request: ShareRequest): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(buildShareText(request));
    console.log(`${LOG} Copied to clipboard`);
    return true;
  } catch (error) {
    console.error(`${LOG} Failed to copy to clipboard:`, error);
    return false;
  }
}

// The share stands whether or not it was counted.
export async function recordShare(): Promise<void> {
  try {
    await backendApi.recordBadgeShare();
    console.log(`${LOG} Share recorded`);
  } catch (error) {
    console.warn(`${LOG} Failed to record share:`, error);
  }
}

export function useShare() {
  return useMemo(
    () => ({ shareToTwitter, shareToLinkedIn, shareToClipboard, recordShare, buildShareText, buildLinkedInText }),
    [],
  );
}
