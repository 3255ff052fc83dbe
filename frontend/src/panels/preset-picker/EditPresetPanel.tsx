// Edits a user preset's name, icon, mode, length and mental preparation; its
// applications, domains and blocklist flag stay as stored.
import { useEffect, useId, useState } from "react";
import type { Preset, UpdatePresetInput } from "../../api/types";
import { DurationSelector } from "../../components/mode/DurationSelector";
import { ModeSelector } from "../../components/mode/ModeSelector";
import { BackHeader } from "../../components/ui/BackHeader";
import { cn } from "../../lib/cn";
import { BusyLabel } from "./BusyLabel";
import { IconPicker } from "./IconPicker";
import { Modal } from "./Modal";
import { canSaveEdit, editFieldsOf, failureText, type EditFields } from "./presets";

export interface EditPresetPanelProps {
  preset: Preset | null;
  isOpen: boolean;
  onClose: () => void;
  onSave: (input: UpdatePresetInput) => Promise<unknown>;
  isSaving?: boolean;
}

export function EditPresetPanel({ preset, isOpen, onClose, onSave, isSaving = false }: EditPresetPanelProps) {
  const titleId = useId();
  const [fields, setFields] = useState<EditFields | null>(preset && editFieldsOf(preset));
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    setFields(preset && editFieldsOf(preset));
    setError(null);
  }, [preset]);

  if (!preset || !fields) return null;
  const set = (change: Partial<EditFields>) => setFields({ ...fields, ...change });
  const enabled = canSaveEdit(fields, preset, isSaving);

  const save = async () => {
    setError(null);
    const { icon, mode, durationMinutes, includeMentalPrep } = fields;
    try {
      await onSave({ id: preset.id, name: fields.name.trim(), icon, mode, durationMinutes, includeMentalPrep });
      onClose();
    } catch (rejection) {
      setError(failureText(rejection, "Failed to save changes"));
    }
  };

  return (
    <Modal isOpen={isOpen} busy={isSaving} onClose={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        className="flex max-h-[90vh] w-full max-w-md flex-col overflow-hidden rounded-2xl border border-zinc-700 bg-zinc-900 shadow-2xl"
      >
        <BackHeader title="Edit Preset" backLabel="Close" onBack={onClose} disabled={isSaving} titleId={titleId} className="px-4" />
        <div className="flex min-h-0 flex-col gap-4 overflow-y-auto px-4 py-4">
          <label className="flex flex-col gap-1.5">
            <span className="text-sm font-medium text-foreground">Name</span>
            <input
              value={fields.name}
              onChange={(event) => set({ name: event.target.value })}
              placeholder="Enter preset name"
              className="h-10 rounded-lg border border-zinc-700 bg-zinc-800/60 px-3 text-sm text-foreground outline-none focus:border-cyan-500"
            />
          </label>
          <IconPicker selectedIcon={fields.icon} onSelect={(icon) => set({ icon })} />
          <ModeSelector selectedMode={fields.mode} onSelect={(mode) => set({ mode })} />
          <DurationSelector duration={fields.durationMinutes} onChange={(durationMinutes) => set({ durationMinutes })} />
          <div className="flex items-center justify-between gap-3">
            <div>
              <p className="text-sm font-medium text-foreground">Mental Preparation</p>
              <p className="text-xs text-zinc-400">Show intention-setting screens before session</p>
            </div>
            <button
              type="button"
              role="switch"
              aria-checked={fields.includeMentalPrep}
              aria-label="Mental Preparation"
              onClick={() => set({ includeMentalPrep: !fields.includeMentalPrep })}
              className={cn(
                "relative h-6 w-11 shrink-0 rounded-full transition-colors",
                fields.includeMentalPrep ? "bg-cyan-500" : "bg-zinc-700",
              )}
            >
              <span
                className={cn(
                  "absolute top-0.5 left-0.5 size-5 rounded-full bg-white transition-transform",
                  fields.includeMentalPrep && "translate-x-5",
                )}
              />
            </button>
          </div>
          {error && (
            <p role="alert" className="rounded-lg border border-red-500/40 bg-red-500/10 px-3 py-2 text-sm text-red-300">
              {error}
            </p>
          )}
        </div>
        <footer className="flex gap-2 border-t border-zinc-800 px-4 py-3">
          <button
            type="button"
            disabled={!enabled}
            onClick={() => void save()}
            className="flex h-10 flex-1 items-center justify-center gap-1.5 rounded-xl bg-cyan-500 text-sm font-semibold text-zinc-950 hover:bg-cyan-400 disabled:cursor-not-allowed disabled:opacity-50"
          >
            {isSaving ? (
              <BusyLabel text="Saving..." />
            ) : (
              "Save Changes"
            )}
          </button>
          <button
            type="button"
            onClick={onClose}
            disabled={isSaving}
            className="h-10 flex-1 rounded-xl border border-zinc-700/60 bg-zinc-800/80 text-sm font-medium text-zinc-200 hover:bg-zinc-700/80 disabled:opacity-50"
          >
            Cancel
          </button>
        </footer>
      </div>
    </Modal>
  );
}
