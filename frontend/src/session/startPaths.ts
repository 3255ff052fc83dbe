// The ways into a session: what each start path makes of its source (the
// record's configuration, the monitor's two lists) and its console texts.
import type { Preset, QuickStartConfig, RecoveryData, SessionMode } from "../api/types";
import type { SessionStartConfig } from "./sessionRecord";

/** What the pre-session wizard reports; it carries more that a session does not use. */
export interface WizardSessionConfig {
  mode: SessionMode;
  durationMinutes: number;
  intention: string;
  whitelistedApps: string[];
  whitelistedTabs: string[];
}

export interface StartSources {
  quickStart: QuickStartConfig;
  preset: Preset;
  wizard: WizardSessionConfig;
}

export type StartPath = keyof StartSources;

export interface StartPlan {
  config: SessionStartConfig;
  /** The domains handed to the monitor, the same as the record's tabs. */
  domains: string[];
  startedText: string;
  /** Logged after the started line, with the preset's name. */
  presetName?: string;
  domainsText: string;
  failureText: string;
}

export function startPlanFor<P extends StartPath>(path: P, source: StartSources[P]): StartPlan {
  const common = { mode: source.mode, durationMinutes: source.durationMinutes, whitelistedApps: [...source.whitelistedApps] };
  if (path === "wizard") {
    const wizard = source as WizardSessionConfig;
    return {
      config: { ...common, intention: wizard.intention, whitelistedTabs: [...wizard.whitelistedTabs] },
      domains: [...wizard.whitelistedTabs],
      startedText: "[App] Session started:",
      domainsText: "[App] Whitelisted tabs:",
      failureText: "Failed to start session:",
    };
  }
  const domains = [...(source as QuickStartConfig | Preset).whitelistedDomains];
  const plan = {
    config: { ...common, intention: "", whitelistedTabs: domains },
    domains: [...domains],
    domainsText: "[App] Whitelisted domains:",
  };
  return path === "preset"
    ? { ...plan, startedText: "[App] Preset session started:", presetName: (source as Preset).name, failureText: "Failed to start preset session:" }
    : { ...plan, startedText: "[App] Quick Start session started:", failureText: "Failed to start Quick Start session:" };
}

/** A resumed session starts from the record and counts the seconds it had already run. */
export function resumeConfigFor(record: RecoveryData): SessionStartConfig {
  return {
    mode: record.mode,
    durationMinutes: record.plannedDurationMinutes,
    intention: record.intention ?? "",
    whitelistedApps: [...(record.whitelistedApps ?? [])],
    whitelistedTabs: [...(record.whitelistedTabs ?? [])],
    initialElapsedSeconds: record.elapsedSeconds,
  };
}
