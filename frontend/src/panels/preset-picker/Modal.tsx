// What the edit panel and the delete dialog share: a blurred backdrop over the
// whole window that, like "Escape", closes them unless they are busy, and a
// page that does not scroll behind them. It is drawn in the page's body: inside
// the panel's frame, whose entrance animation transforms it, a fixed backdrop
// would only cover the card and be cut off by it.
import { useEffect, type ReactNode } from "react";
import { BodyPortal } from "../../components/ui/BodyPortal";
import { useWindowKeyDown } from "../../hooks/usePanelWaiting";

export interface ModalProps {
  isOpen: boolean;
  busy: boolean;
  onClose: () => void;
  children: ReactNode;
}

export function Modal({ isOpen, busy, onClose, children }: ModalProps) {
  // The key hook answers with this render's handler, so `busy` is never stale.
  useWindowKeyDown((event) => {
    if (event.key === "Escape" && !busy) onClose();
  }, isOpen);

  useEffect(() => {
    if (!isOpen) return;
    const overflow = document.body.style.overflow;
    document.body.style.overflow = "hidden";
    return () => {
      document.body.style.overflow = overflow;
    };
  }, [isOpen]);

  if (!isOpen) return null;
  return (
    <BodyPortal>
      <div
        data-testid="modal-backdrop"
        className="fixed inset-0 z-50 flex items-center justify-center bg-black/70 p-4 backdrop-blur-sm"
        onClick={(event) => {
          if (event.target === event.currentTarget && !busy) onClose();
        }}
      >
        {children}
      </div>
    </BodyPortal>
  );
}
