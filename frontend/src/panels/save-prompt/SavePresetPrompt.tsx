// After the wizard: offers to keep its configuration as a user preset before
// the session starts, or to start without keeping it. The App owns the save
// (useSavePreset) and the start; the prompt owns the name and the icon, which
// start afresh at every opening since it is mounted each time.
import { useEffect, useId, useLayoutEffect, useRef, useState } from "react";
import { BackHeader } from "../../components/ui/BackHeader";
import { Button } from "../../components/ui/Button";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { cn } from "../../lib/cn";
import { BusyLabel } from "../preset-picker/BusyLabel";
import { IconPicker } from "../preset-picker/IconPicker";
import { failureText, MAX_USER_PRESETS, PRESET_ICONS } from "../preset-picker/presets";
import { ConfigSummary } from "./ConfigSummary";
import { clampPresetName, MAX_PRESET_NAME_LENGTH, type SavePresetConfiguration } from "./savePrompt";

export interface SavePresetPromptProps {
  configuration: SavePresetConfiguration;
  skippedMentalPrep: boolean;
  /** Gets the trimmed name; may settle later, and a rejection is shown under the name. */
  onSaveAndStart: (name: string, icon: string, includeMentalPrep: boolean) => void | Promise<unknown>;
  onJustStart: () => void;
  onBack: () => void;
  canSave: boolean;
  /** Accepted but not shown: the limit box names the fixed limit. */
  presetCount: number;
  isSaving?: boolean;
  /** useSavePreset's error, shown when the prompt has none of its own. */
  saveError?: string | null;
  /**
   * Called once when the prompt opens. The App passes useSavePreset's
   * clearError: the hook outlives the prompt, so a failure from an earlier
   * opening would otherwise greet the next one.
   */
  onOpen?: () => void;
}

export function SavePresetPromptPanel({ isOpen = true, ...props }: SavePresetPromptProps & { isOpen?: boolean }) {
  return (
    <PanelFrame isOpen={isOpen}>
      <SavePresetPrompt {...props} />
    </PanelFrame>
  );
}

export function SavePresetPrompt({
  configuration,
  skippedMentalPrep,
  onSaveAndStart,
  onJustStart,
  onBack,
  canSave,
  isSaving = false,
  saveError = null,
  onOpen,
}: SavePresetPromptProps) {
  const [name, setName] = useState("");
  const [icon, setIcon] = useState<string>(PRESET_ICONS[0]);
  const [error, setError] = useState<string | null>(null);
  // The App's save is followed by the start; both count as busy here, so
  // neither button can start a second session meanwhile.
  const [pending, setPending] = useState(false);
  const inputRef = useRef<HTMLInputElement>(null);
  const errorId = useId();
  const inputId = useId();

  const opened = useRef(onOpen);
  // Before the first paint, so a stale error never flashes.
  useLayoutEffect(() => opened.current?.(), []);
  useEffect(() => inputRef.current?.focus(), []);

  const busy = isSaving || pending;
  const trimmed = name.trim();
  const shownError = error ?? saveError;

  const saveAndStart = async () => {
    if (busy) return;
    if (trimmed === "") {
      setError("Please enter a name for your preset");
      inputRef.current?.focus();
      return;
    }
    setPending(true);
    try {
      await onSaveAndStart(trimmed, icon, !skippedMentalPrep);
    } catch (rejection) {
      setError(failureText(rejection, "Failed to save preset"));
    } finally {
      setPending(false);
    }
  };

  return (
    <div className="flex h-[596px] max-h-[calc(100vh-104px)] w-[460px] flex-col overflow-hidden rounded-3xl border border-zinc-800 bg-zinc-950/95 shadow-2xl">
      <BackHeader title="Save Preset" backLabel="Back" onBack={onBack} disabled={busy} className="px-5" />

      <div className="flex min-h-0 flex-1 flex-col gap-3 overflow-y-auto px-5 py-3 [&>*]:shrink-0">
        <div className="flex flex-col items-center gap-0.5 text-center">
          <span aria-hidden="true" className="text-2xl">
            ✨
          </span>
          <h3 className="text-base font-semibold text-foreground">Save these settings for next time?</h3>
        </div>

        <section aria-label="Your Configuration" className="rounded-xl border border-zinc-800 bg-zinc-900/60 px-4 py-3">
          <h4 className="mb-2 text-xs font-semibold tracking-wider text-zinc-500 uppercase">Your Configuration</h4>
          <ConfigSummary
            mode={configuration.mode}
            durationMinutes={configuration.durationMinutes}
            whitelistedApps={configuration.whitelistedApps}
            whitelistedDomains={configuration.whitelistedDomains}
          />
        </section>

        {canSave ? (
          <>
            <div className="flex flex-col gap-1.5">
              <label htmlFor={inputId} className="text-sm font-medium text-foreground">
                Name Your Preset
              </label>
              <input
                id={inputId}
                ref={inputRef}
                value={name}
                maxLength={MAX_PRESET_NAME_LENGTH}
                placeholder="e.g., Deep Coding, Morning Focus"
                aria-invalid={shownError !== null}
                aria-describedby={shownError !== null ? errorId : undefined}
                onChange={(event) => {
                  setName(clampPresetName(event.target.value));
                  setError(null);
                }}
                onKeyDown={(event) => {
                  if (event.key !== "Enter" || busy || trimmed === "") return;
                  event.preventDefault();
                  void saveAndStart();
                }}
                className={cn(
                  "h-10 rounded-lg border bg-zinc-900/80 px-3 text-sm text-foreground outline-none placeholder:text-zinc-500",
                  shownError !== null ? "border-red-500" : "border-zinc-700 focus:border-cyan-500",
                )}
              />
              {shownError !== null && (
                <p id={errorId} role="alert" className="text-xs text-red-400">
                  {shownError}
                </p>
              )}
            </div>
            <IconPicker selectedIcon={icon} onSelect={setIcon} />
          </>
        ) : (
          <div role="status" className="flex gap-3 rounded-xl border border-yellow-500/40 bg-yellow-500/10 px-4 py-3">
            <span aria-hidden="true" className="text-xl">
              ⚠️
            </span>
            <div className="flex flex-col gap-1 text-sm">
              <p className="font-medium text-yellow-300">You've reached the preset limit ({MAX_USER_PRESETS})</p>
              <p className="text-yellow-200/80">To save this configuration, delete an existing preset first.</p>
            </div>
          </div>
        )}
      </div>

      <footer className="flex shrink-0 items-center gap-2 border-t border-zinc-800/80 px-5 py-3">
        {canSave ? (
          <>
            {/* Disabled for a blank name by aria only, so a press can say what is missing. */}
            <Button
              tone="cyan"
              disabled={busy}
              aria-disabled={trimmed === "" || undefined}
              onClick={() => void saveAndStart()}
              className="flex-1 aria-disabled:cursor-not-allowed aria-disabled:opacity-50"
            >
              {busy ? <BusyLabel text="Saving..." /> : "Save & Start"}
            </Button>
            <Button tone="ghost" disabled={busy} onClick={onJustStart}>
              Just Start
            </Button>
          </>
        ) : (
          <Button tone="cyan" disabled={busy} onClick={onJustStart} className="flex-1">
            Start Without Saving
          </Button>
        )}
      </footer>
    </div>
  );
}
