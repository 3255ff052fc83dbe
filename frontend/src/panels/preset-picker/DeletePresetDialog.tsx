// Asks before a user preset is removed for good.
import { useEffect, useId, useRef } from "react";
import type { Preset } from "../../api/types";
import { Button } from "../../components/ui/Button";
import { BusyLabel } from "./BusyLabel";
import { Modal } from "./Modal";

export interface DeletePresetDialogProps {
  preset: Preset | null;
  isOpen: boolean;
  onClose: () => void;
  onConfirm: () => void;
  isDeleting?: boolean;
}

export function DeletePresetDialog({ preset, isOpen, onClose, onConfirm, isDeleting = false }: DeletePresetDialogProps) {
  const titleId = useId();
  const textId = useId();
  const cancelRef = useRef<HTMLButtonElement>(null);
  const shown = isOpen && preset !== null;

  useEffect(() => {
    if (shown) cancelRef.current?.focus();
  }, [shown]);

  return (
    <Modal isOpen={shown} busy={isDeleting} onClose={onClose}>
      <div
        role="alertdialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={textId}
        className="flex w-full max-w-sm flex-col items-center gap-3 rounded-2xl border border-zinc-700 bg-zinc-900 p-6 text-center shadow-2xl"
      >
        <span aria-hidden="true" className="flex size-12 items-center justify-center rounded-full bg-red-500/15 text-2xl">
          🗑️
        </span>
        <h2 id={titleId} className="text-base font-semibold text-foreground">
          Delete "{preset?.name}"?
        </h2>
        <p id={textId} className="text-sm text-zinc-400">
          This preset will be permanently removed.
          <br />
          This action cannot be undone.
        </p>
        <div className="mt-2 flex w-full gap-2">
          <Button tone="danger" className="flex-1 disabled:opacity-60" disabled={isDeleting} onClick={onConfirm}>
            {isDeleting ? (
              <BusyLabel text="Deleting..." />
            ) : (
              "Delete"
            )}
          </Button>
          <button
            ref={cancelRef}
            type="button"
            onClick={onClose}
            className="h-10 flex-1 rounded-xl border border-zinc-700/60 bg-zinc-800/80 text-sm font-medium text-zinc-200 hover:bg-zinc-700/80"
          >
            Cancel
          </button>
        </div>
      </div>
    </Modal>
  );
}
