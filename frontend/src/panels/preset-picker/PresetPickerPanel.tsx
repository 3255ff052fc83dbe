// The preset picker: the last session's preset, the user's own and the
// built-in ones, each started with one press; the user's own can be edited and
// deleted. Mounted afresh each time it opens, so the lists are always fresh.
import { useRef, useState } from "react";
import type { Preset, UpdatePresetInput } from "../../api/types";
import { CardHeader } from "../../components/ui/CardHeader";
import { Kbd } from "../../components/ui/Kbd";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { useWindowKeyDown } from "../../hooks/usePanelWaiting";
import { DeletePresetDialog } from "./DeletePresetDialog";
import { EditPresetPanel } from "./EditPresetPanel";
import { PresetCard, PresetCardSkeleton, PresetEmptyState, PresetSection } from "./PresetCard";
import { usePresets } from "./usePresets";

export interface PresetPickerProps {
  onBack: () => void;
  /** May settle later; no other card starts until it has. */
  onSelectPreset: (preset: Preset) => void | Promise<void>;
}

export function PresetPickerPanel({ isOpen = true, ...props }: PresetPickerProps & { isOpen?: boolean }) {
  return (
    <PanelFrame isOpen={isOpen}>
      <PresetPicker {...props} />
    </PanelFrame>
  );
}

export function PresetPicker({ onBack, onSelectPreset }: PresetPickerProps) {
  const presets = usePresets();
  const [startingId, setStartingId] = useState<string | null>(null);
  const [editing, setEditing] = useState<Preset | null>(null);
  const [deleting, setDeleting] = useState<Preset | null>(null);
  const [isSaving, setIsSaving] = useState(false);
  const [isDeleting, setIsDeleting] = useState(false);
  // One start at a time, whichever card it comes from.
  const starting = useRef(false);

  const start = async (preset: Preset) => {
    if (starting.current) return;
    starting.current = true;
    setStartingId(preset.id);
    try {
      const used = await presets.usePreset(preset.id);
      await onSelectPreset(used);
    } catch (error) {
      console.error("Failed to start preset:", error);
    } finally {
      starting.current = false;
      setStartingId(null);
    }
  };

  const saveEdit = async (input: UpdatePresetInput) => {
    setIsSaving(true);
    try {
      await presets.updatePreset(input);
      setEditing(null);
    } finally {
      setIsSaving(false);
    }
  };

  const confirmDelete = async () => {
    if (!deleting) return;
    setIsDeleting(true);
    try {
      await presets.deletePreset(deleting.id);
      setDeleting(null);
    } catch (error) {
      console.error("Failed to delete preset:", error);
    } finally {
      setIsDeleting(false);
    }
  };

  const dialogOpen = editing !== null || deleting !== null;
  useWindowKeyDown((event) => {
    if (event.key === "Escape") onBack();
  }, !dialogOpen);

  const card = (preset: Preset, variant: "user" | "lastSession" | "default") => (
    <PresetCard
      key={preset.id}
      preset={preset}
      variant={variant}
      onStart={(chosen) => void start(chosen)}
      onEdit={variant === "user" ? setEditing : undefined}
      onDelete={variant === "user" ? setDeleting : undefined}
      isLoading={startingId === preset.id}
      showAppPreview={variant === "lastSession"}
    />
  );

  return (
    <div className="flex max-h-[calc(100vh-92px)] w-[440px] flex-col overflow-hidden rounded-3xl border border-emerald-500/40 bg-background/90 shadow-2xl">
      <CardHeader
        label="USE PRESET"
        labelClass="text-emerald-400"
        title="Choose a saved configuration"
        closeLabel="Back"
        onClose={onBack}
        barClass="w-full bg-linear-to-r from-emerald-500 to-emerald-400"
      />
      <div className="flex max-h-[480px] min-h-0 flex-col gap-4 overflow-y-auto px-5 py-4">
        {presets.error ? (
          <div role="alert" className="flex flex-col items-center gap-2 rounded-xl border border-red-500/40 bg-red-500/10 px-4 py-4 text-center">
            <p className="text-sm font-medium text-red-300">Couldn't load presets</p>
            <p className="text-xs text-red-300/80">{presets.error}</p>
            <button
              type="button"
              onClick={() => void presets.refreshPresets()}
              className="mt-1 rounded-lg bg-red-500/20 px-3 py-1.5 text-xs font-medium text-red-200 hover:bg-red-500/30"
            >
              Try Again
            </button>
          </div>
        ) : presets.isLoading ? (
          <>
            <PresetSection title="Recent">
              <PresetCardSkeleton count={1} />
            </PresetSection>
            <PresetSection title="My Presets">
              <PresetCardSkeleton count={2} />
            </PresetSection>
            <PresetSection title="Suggested">
              <PresetCardSkeleton count={4} />
            </PresetSection>
          </>
        ) : (
          <>
            <PresetSection title="Recent" hidden={!presets.lastSession}>
              {presets.lastSession && card(presets.lastSession, "lastSession")}
            </PresetSection>
            <PresetSection title="My Presets" badge={presets.userPresetCount}>
              {presets.hasUserPresets ? presets.userPresets.map((preset) => card(preset, "user")) : <PresetEmptyState />}
            </PresetSection>
            <PresetSection title="Suggested">{presets.defaultPresets.map((preset) => card(preset, "default"))}</PresetSection>
          </>
        )}
      </div>
      <footer className="shrink-0 border-t border-zinc-800/60 px-5 py-3 text-center text-[11px] text-zinc-500">
        Press <Kbd>Esc</Kbd> to go back
      </footer>
      <EditPresetPanel
        preset={editing}
        isOpen={editing !== null}
        onClose={() => setEditing(null)}
        onSave={saveEdit}
        isSaving={isSaving}
      />
      <DeletePresetDialog
        preset={deleting}
        isOpen={deleting !== null}
        onClose={() => setDeleting(null)}
        onConfirm={() => void confirmDelete()}
        isDeleting={isDeleting}
      />
    </div>
  );
}
