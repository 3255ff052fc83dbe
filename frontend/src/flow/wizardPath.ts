// What the save prompt offers to keep of the wizard's hand-over: its tabs become
// the preset's domains, and a preset saved this way always uses the default
// blocklist.
import type { SavePresetConfiguration } from "../panels/save-prompt/savePrompt";
import type { WizardSessionConfig } from "../session/startPaths";

export function presetConfigurationOf(config: WizardSessionConfig): SavePresetConfiguration {
  return {
    mode: config.mode,
    durationMinutes: config.durationMinutes,
    whitelistedApps: config.whitelistedApps,
    whitelistedDomains: config.whitelistedTabs,
    useDefaultBlocklist: true,
  };
}
