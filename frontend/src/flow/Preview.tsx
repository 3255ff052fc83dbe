// Named still states of the window for screenshots, for looks the road through
// the real App cannot reach yet. Chosen by the page's address, e.g.
//   #preview=hud&phase=session&sessionMode=Legend&bandwidth=64&elapsed=754&remaining=746&flow=0&streak=3&atRisk=1
// Each fixture asks for its window size and otherwise runs only what its
// components call themselves.
import { useEffect, useLayoutEffect, useState, type ReactNode } from "react";
import { resizeToPanel, type WindowSizeKey } from "../api";
import type { RecoveryData, SessionMode } from "../api/types";
import { BADGE_DEFINITIONS, getBadgeDefinition, type BadgeDefinition } from "../badges/definitions";
import { BadgeNotification } from "../panels/badge-notifications/BadgeNotification";
import { BadgeShareModal } from "../panels/badge-share/BadgeShareModal";
import { BadgeTestPreview } from "../panels/badge-dev/BadgeTestPreview";
import { BlockScreen } from "../panels/block-screen/BlockScreenPanel";
import { CalibrationPanel } from "../panels/calibration/CalibrationPanel";
import { DelayGateCard } from "../panels/delay-gate/DelayGatePanel";
import { EndSessionDialog } from "../panels/end-session/EndSessionDialog";
import { EntryPointPanel } from "../panels/entry-point/EntryPointPanel";
import { FlowCelebration } from "../panels/flow-celebration/FlowCelebration";
import { HarvestPanel } from "../panels/harvest/HarvestPanel";
import { ParkingLotPanel } from "../panels/parking-lot/ParkingLotPanel";
import { reloadParkingLot } from "../panels/parking-lot/parkingLotCache";
import { Hud, type HudProps } from "../panels/hud/Hud";
import { PermissionSetup } from "../panels/permission-setup/PermissionSetupPanel";
import { SessionReflectionModal } from "../panels/reflection/ReflectionPanel";
import { busySession, busyStats, endedSession } from "../panels/summary/fixtures";
import { PostSessionSummaryModal } from "../panels/summary/SummaryPanel";
import { InterventionOverlay } from "../panels/prompts/InterventionOverlay";
import { RecoveryDialog } from "../panels/recovery/RecoveryDialog";
import { ResetRitualPanel } from "../panels/reset/ResetPanel";
import { PanelFrame } from "../components/ui/PanelFrame";
import { EXTENSION_MINUTES, getBlockMessage, getDelayGateMessage, getDelayGateSeconds, isExtensionOffense } from "../session/scoring";
import { Column } from "./Column";
import type { AppPhase } from "./phase";

const PREFIX = "#preview=";
const noop = () => {};

export function isPreviewAddress(hash: string): boolean {
  return hash.startsWith(PREFIX);
}

function hudProps(params: URLSearchParams): HudProps {
  const number = (key: string, fallback: number) => Number(params.get(key) ?? fallback);
  return {
    bandwidth: number("bandwidth", 75),
    mode: (params.get("phase") ?? "idle") as AppPhase,
    sessionMode: (params.get("sessionMode") ?? "Flow") as SessionMode,
    isCalibrated: params.get("phase") !== "not-calibrated",
    sessionTime: number("elapsed", 0),
    timeRemaining: number("remaining", 0),
    isInFlow: params.get("flow") === "1",
    streakCount: number("streak", 0),
    isStreakAtRisk: params.get("atRisk") === "1",
    onStartSession: noop,
    onPauseSession: noop,
    onResumeSession: noop,
    onStopSession: noop,
    onOpenParkingLot: noop,
    onCalibrate: noop,
    onReset: noop,
  };
}

interface Fixture {
  size: WindowSizeKey;
  hud: (params: URLSearchParams) => HudProps;
  panel?: (params: URLSearchParams) => ReactNode;
}

// A panel's fixture shows the HUD as it stands before the day is calibrated.
const uncalibrated = (params: URLSearchParams) =>
  hudProps(new URLSearchParams({ phase: "not-calibrated", ...Object.fromEntries(params) }));

// A running session's HUD, for the overlays that open while one runs.
const running = (params: URLSearchParams) =>
  hudProps(new URLSearchParams({ phase: "session", elapsed: "754", remaining: "746", ...Object.fromEntries(params) }));

// A Legend session interrupted ten minutes into twenty-five.
const INTERRUPTED: RecoveryData = {
  sessionId: "preview",
  startedAt: "2025-03-04T09:00:00.000Z",
  plannedDurationMinutes: 25,
  mode: "Legend",
  intention: null,
  elapsedSeconds: 610,
  bandwidthAtPause: 61.6,
  whitelistedApps: ["code", "kitty"],
  whitelistedTabs: ["github.com"],
};

// The overlays of a running session in its mode: #preview=prompt&type=friction&mode=Zen.
const modeOf = (params: URLSearchParams) => (params.get("mode") ?? "Flow") as SessionMode;
const inMode = (params: URLSearchParams) => running(new URLSearchParams({ sessionMode: modeOf(params), ...Object.fromEntries(params) }));

const offenseOf = (params: URLSearchParams) => Number(params.get("offense") ?? 1);

// The longest timer the browser keeps; a longer one fires at once.
const STILL_MS = 2 ** 31 - 1;

function longestBadgeOf(rarity: string): BadgeDefinition {
  const words = (badge: BadgeDefinition) => badge.name.length + badge.flavorText.length;
  const ofRarity = BADGE_DEFINITIONS.filter((badge) => badge.rarity === rarity);
  return ofRarity.reduce((a, b) => (words(b) > words(a) ? b : a), ofRarity[0] ?? BADGE_DEFINITIONS[0]);
}

const FIXTURES: Record<string, Fixture> = {
  // A gate standing still at some second of its offense's countdown: #preview=delay-gate&seconds=6&offense=2.
  "delay-gate": {
    size: "intervention",
    hud: (params) => running(new URLSearchParams({ bandwidth: "58", ...Object.fromEntries(params) })),
    panel: (params) => {
      const offense = offenseOf(params);
      const delaySeconds = getDelayGateSeconds(offense);
      return (
        <PanelFrame isOpen>
          <DelayGateCard
            triggerName="twitter"
            category="social_media"
            delaySeconds={delaySeconds}
            offenseNumber={offense}
            message={getDelayGateMessage(offense)}
            secondsLeft={Number(params.get("seconds") ?? delaySeconds)}
            onReturnToWork={noop}
          />
        </PanelFrame>
      );
    },
  },
  // #preview=block-screen&offense=3
  "block-screen": {
    size: "intervention",
    hud: (params) => running(new URLSearchParams({ sessionMode: "Legend", bandwidth: "41", ...Object.fromEntries(params) })),
    panel: (params) => {
      const offense = offenseOf(params);
      const extended = isExtensionOffense(offense);
      return (
        <BlockScreen
          isOpen
          triggerName="youtube.com"
          category="entertainment"
          offenseNumber={offense}
          message={getBlockMessage(offense, "youtube.com")}
          triggeredExtension={extended}
          extensionMinutes={extended ? EXTENSION_MINUTES : 0}
          onAccept={noop}
        />
      );
    },
  },
  prompt: {
    size: "bandwidthPrompt",
    hud: inMode,
    panel: (params) => (
      <InterventionOverlay
        isOpen
        type={params.get("type") ?? "friction"}
        mode={modeOf(params)}
        onDismiss={noop}
        onReset={noop}
        onStopSession={noop}
      />
    ),
  },
  "flow-celebration": {
    size: "flowCelebration",
    hud: (params) => inMode(new URLSearchParams({ flow: "1", bandwidth: "91", ...Object.fromEntries(params) })),
    panel: (params) => <FlowCelebration isOpen mode={modeOf(params)} onDismiss={noop} />,
  },
  hud: { size: "hudOnly", hud: hudProps },
  // The developer badge panel, opened by its shortcut over the idle HUD.
  "badge-dev": { size: "hudOnly", hud: (params) => ({ ...hudProps(params), covered: true }), panel: () => <BadgeTestPreview /> },
  // A badge card of one rarity, its longest words, standing still: #preview=badge-card&rarity=epic.
  "badge-card": {
    size: "badgeNotification",
    hud: (params) => hudProps(new URLSearchParams({ phase: "post-session", ...Object.fromEntries(params) })),
    panel: (params) => (
      <BadgeNotification badge={longestBadgeOf(params.get("rarity") ?? "common")} isOpen onClose={noop} onShare={noop} duration={STILL_MS} />
    ),
  },
  // The share modal under the card it was opened from, as after a session:
  // #preview=badge-share&badge=the_fall&streak=3&sessions=12&hours=0.
  "badge-share": {
    size: "badgeShareModal",
    hud: (params) => hudProps(new URLSearchParams({ phase: "post-session", ...Object.fromEntries(params) })),
    panel: (params) => {
      const badge = getBadgeDefinition(params.get("badge") ?? "") ?? longestBadgeOf("legendary");
      const figure = (key: string) => (params.has(key) ? Number(params.get(key)) : undefined);
      const stats = { streak: figure("streak"), totalSessions: figure("sessions"), totalHours: figure("hours") };
      return (
        <>
          <BadgeNotification badge={badge} isOpen onClose={noop} onShare={noop} duration={STILL_MS} />
          <BadgeShareModal badge={badge} isOpen stats={stats} onClose={noop} />
        </>
      );
    },
  },
  "permission-setup": {
    size: "permissionSetup",
    hud: uncalibrated,
    panel: () => <PermissionSetup onComplete={noop} onSkip={noop} />,
  },
  "entry-point": {
    size: "entryPoint",
    hud: hudProps,
    panel: () => <EntryPointPanel onSelectQuickStart={noop} onSelectPreset={noop} onSelectCreateNew={noop} onClose={noop} />,
  },
  "end-session": {
    size: "endSession",
    hud: running,
    panel: () => <EndSessionDialog onCancel={noop} onEndSession={noop} onQuickExit={noop} />,
  },
  // Choosing a ritual; pressing one starts its countdown.
  reset: {
    size: "reset",
    hud: (params) => running(new URLSearchParams({ phase: "paused", ...Object.fromEntries(params) })),
    panel: () => <ResetRitualPanel isOpen onClose={noop} onSelectRitual={noop} onRitualComplete={noop} />,
  },
  recovery: {
    size: "recovery",
    hud: (params) => hudProps(new URLSearchParams({ phase: "recovery", ...Object.fromEntries(params) })),
    panel: () => <RecoveryDialog isOpen recoveryData={INTERRUPTED} onResume={noop} onDiscard={noop} />,
  },
  // A long Legend session that went through everything the summary can show.
  summary: {
    size: "postSessionSummary",
    hud: (params) => hudProps(new URLSearchParams({ phase: "post-session", sessionMode: "Legend", bandwidth: "58", ...Object.fromEntries(params) })),
    panel: () => (
      <PostSessionSummaryModal isOpen session={busySession()} telemetryStats={busyStats()} onClose={noop} onContinueToReflection={noop} />
    ),
  },
  // #preview=reflection&efficiency=45 asks about the friction; 60 and above does not.
  // The session is not stored, so a save here is refused as a real one would be.
  reflection: {
    size: "sessionReflection",
    hud: (params) => hudProps(new URLSearchParams({ phase: "post-session", ...Object.fromEntries(params) })),
    panel: (params) => (
      <SessionReflectionModal
        isOpen
        session={endedSession({ sessionId: "preview", flowEfficiency: Number(params.get("efficiency") ?? 80) })}
        onClose={noop}
        onComplete={noop}
      />
    ),
  },
  // The parked items are the stored ones (the screenshot run parks them first).
  "parking-lot": {
    size: "parkingLot",
    hud: running,
    panel: () => (
      <AfterParkingLotLoad>
        <ParkingLotPanel isOpen onClose={noop} onItemsChange={noop} />
      </AfterParkingLotLoad>
    ),
  },
  // #preview=harvest&sessionId=... lists that session's parked items; without one, all of them.
  harvest: {
    size: "parkingLotHarvest",
    hud: (params) => hudProps(new URLSearchParams({ phase: "post-session", ...Object.fromEntries(params) })),
    panel: (params) => <HarvestPanel isOpen sessionId={params.get("sessionId")} onClose={noop} />,
  },
  // The calibration panel after a save that failed: every save is refused.
  "calibration-save-fails": {
    size: "calibration",
    hud: uncalibrated,
    panel: () => (
      <CalibrationPanel isOpen onClose={noop} onComplete={() => Promise.reject("preview: save refused")} />
    ),
  },
};

// The parking-lot panel lists the cache as it stands when it opens, so its
// fixture waits for the load that starts with the script.
function AfterParkingLotLoad({ children }: { children: ReactNode }) {
  const [loaded, setLoaded] = useState(false);
  useEffect(() => void reloadParkingLot().then(() => setLoaded(true)), []);
  return loaded ? children : null;
}

export function Preview({ hash }: { hash: string }) {
  const params = new URLSearchParams(hash.slice(1));
  const name = params.get("preview") ?? "";
  const fixture = Object.hasOwn(FIXTURES, name) ? FIXTURES[name] : undefined;

  useLayoutEffect(() => {
    if (fixture) resizeToPanel(fixture.size).catch(noop);
  }, [fixture]);

  if (!fixture) return <p className="p-2 text-xs text-red-400">Unknown preview: {name}</p>;
  return (
    <div data-preview={name} className="contents">
      <Column hud={<Hud {...fixture.hud(params)} />}>{fixture.panel?.(params)}</Column>
    </div>
  );
}
