// A titled card that stays within 80 % of the window: the head and the buttons
// keep their place and only the body scrolls when it outgrows the card.
import type { ReactNode } from "react";
import { cn } from "../../lib/cn";
import { CloseButton } from "./CloseButton";

export interface ScrollCardProps {
  /** Names the dialog; the id must be unique on the page. */
  titleId: string;
  title: ReactNode;
  titleClass: string;
  subtitle: string;
  /** Width and border colour of the card. */
  className: string;
  onClose: () => void;
  /** Shown between the body and the buttons, always in view. */
  notice?: ReactNode;
  /** The buttons, at the right. */
  actions: ReactNode;
  children: ReactNode;
}

export function ScrollCard(props: ScrollCardProps) {
  const { titleId, title, titleClass, subtitle, className, onClose, notice, actions, children } = props;
  return (
    <div
      role="dialog"
      aria-labelledby={titleId}
      className={cn(
        "relative flex max-h-[80vh] max-w-full flex-col rounded-3xl border bg-[#0a0f0d]/90 shadow-2xl",
        className,
      )}
    >
      <CloseButton onClick={onClose} className="absolute top-4 right-4" />
      <header className="px-5 pt-4 pb-2.5">
        <h2 id={titleId} className={cn("text-xl", titleClass)}>
          {title}
        </h2>
        <p className="text-sm text-muted-foreground">{subtitle}</p>
      </header>
      {/* Children keep their height, so an overflow scrolls instead of squeezing them. */}
      <div className="flex min-h-0 flex-1 flex-col gap-2 overflow-y-auto px-5 py-0.5 scrollbar-thin scrollbar-thumb-zinc-700 [&>*]:shrink-0">
        {children}
      </div>
      {notice}
      <footer className="flex justify-end gap-2 px-5 pt-3 pb-4">{actions}</footer>
    </div>
  );
}
