// The picker's rows: a section with its title, one preset card with its menu,
// the loading skeleton and the empty box of the user's section.
import type { ReactNode } from "react";
import type { Preset } from "../../api/types";
import { MODE_DISPLAY } from "../../components/mode/modes";
import { FloatingMenuList } from "../../components/ui/FloatingMenu";
import { useFloatingMenu } from "../../hooks/useFloatingMenu";
import { useWindowKeyDown } from "../../hooks/usePanelWaiting";
import { cn } from "../../lib/cn";
import { appPreview } from "./presets";

export interface PresetSectionProps {
  title: string;
  badge?: number;
  children: ReactNode;
  hidden?: boolean;
  className?: string;
}

export function PresetSection({ title, badge, children, hidden = false, className }: PresetSectionProps) {
  if (hidden) return null;
  return (
    <section className={cn("flex flex-col gap-2", className)} aria-label={title}>
      <h3 className="flex items-center gap-2 text-[11px] font-semibold tracking-[0.15em] text-zinc-500 uppercase">
        {title}
        {badge !== undefined && badge > 0 && (
          <span className="rounded-full bg-zinc-800 px-1.5 py-px text-[10px] tracking-normal text-zinc-300">{badge}</span>
        )}
      </h3>
      {children}
    </section>
  );
}

export type PresetCardVariant = "user" | "lastSession" | "default";

export interface PresetCardProps {
  preset: Preset;
  variant?: PresetCardVariant;
  onStart: (preset: Preset) => void;
  onEdit?: (preset: Preset) => void;
  onDelete?: (preset: Preset) => void;
  isLoading?: boolean;
  showAppPreview?: boolean;
}

const CARD_LOOK: Record<PresetCardVariant, { card: string; tile: string }> = {
  user: { card: "border-zinc-800 bg-zinc-900/60", tile: "bg-zinc-800" },
  lastSession: { card: "border-cyan-500/30 bg-cyan-500/5", tile: "bg-cyan-500/15" },
  default: { card: "border-zinc-800 bg-zinc-900/60 opacity-90", tile: "bg-zinc-800" },
};

export function PresetCard({
  preset,
  variant = "user",
  onStart,
  onEdit,
  onDelete,
  isLoading = false,
  showAppPreview = false,
}: PresetCardProps) {
  const look = CARD_LOOK[variant];
  const mode = MODE_DISPLAY[preset.mode];
  const preview = showAppPreview ? appPreview(preset.whitelistedApps) : null;
  const hasMenu = variant === "user" && (onEdit !== undefined || onDelete !== undefined);
  return (
    <div data-testid="preset-card" className={cn("flex items-center gap-3 rounded-xl border px-3 py-2.5", look.card)}>
      <span aria-hidden="true" className={cn("flex size-10 shrink-0 items-center justify-center rounded-lg text-xl", look.tile)}>
        {preset.icon}
      </span>
      <div className="min-w-0 flex-1">
        <p className="flex items-center gap-1.5">
          <span className="truncate text-sm font-medium text-foreground">{preset.name}</span>
          {variant === "lastSession" && (
            <span className="shrink-0 rounded bg-cyan-500/15 px-1.5 py-px text-[10px] font-medium text-cyan-300">Recent</span>
          )}
        </p>
        <p className="mt-0.5 flex items-center gap-1.5 text-xs text-zinc-400">
          <span className={cn("rounded px-1.5 py-px text-[11px] font-medium", mode.color, mode.bgColor)}>{mode.title}</span>
          <span aria-hidden="true">•</span>
          <span>{preset.durationMinutes} min</span>
        </p>
        {preview && <p className="mt-0.5 truncate text-[11px] text-zinc-500">{preview}</p>}
      </div>
      {hasMenu && (
        <PresetCardMenu presetName={preset.name} onEdit={() => onEdit?.(preset)} onDelete={() => onDelete?.(preset)} />
      )}
      <button
        type="button"
        onClick={() => onStart(preset)}
        disabled={isLoading}
        aria-busy={isLoading}
        className={cn(
          "flex h-8 min-w-16 shrink-0 items-center justify-center rounded-lg px-3 text-xs font-semibold transition-colors",
          isLoading ? "cursor-wait bg-zinc-700 text-zinc-400" : "bg-cyan-500 text-zinc-950 hover:bg-cyan-400",
        )}
      >
        {isLoading ? (
          <span aria-hidden="true" className="inline-block animate-spin">
            ⏳
          </span>
        ) : (
          "Start"
        )}
      </button>
    </div>
  );
}

export interface PresetCardMenuProps {
  onEdit: () => void;
  onDelete: () => void;
  presetName: string;
}

export function PresetCardMenu({ onEdit, onDelete, presetName }: PresetCardMenuProps) {
  const floating = useFloatingMenu("right");
  const { button, isOpen, toggle, close } = floating;

  useWindowKeyDown((event) => {
    if (event.key !== "Escape") return;
    close();
    button.current?.focus();
  }, isOpen);

  const choose = (action: () => void) => {
    close();
    action();
  };

  return (
    <div className="relative shrink-0">
      <button
        ref={button}
        type="button"
        aria-label={`More options for ${presetName}`}
        aria-haspopup="menu"
        aria-expanded={isOpen}
        onClick={(event) => {
          event.stopPropagation();
          toggle();
        }}
        className="flex h-8 w-8 items-center justify-center rounded-lg text-xs text-zinc-400 hover:bg-zinc-800 hover:text-zinc-100"
      >
        •••
      </button>
      <FloatingMenuList
        floating={floating}
        className="w-32 overflow-hidden rounded-lg border border-zinc-700 bg-zinc-900 py-1 shadow-xl"
      >
        <button
          type="button"
          role="menuitem"
          onClick={() => choose(onEdit)}
          className="flex w-full items-center gap-2 px-3 py-1.5 text-left text-sm text-zinc-200 hover:bg-zinc-800"
        >
          <span aria-hidden="true">✏️</span>
          Edit
        </button>
        <hr className="my-1 border-zinc-800" />
        <button
          type="button"
          role="menuitem"
          onClick={() => choose(onDelete)}
          className="flex w-full items-center gap-2 px-3 py-1.5 text-left text-sm text-red-400 hover:bg-red-500/10"
        >
          <span aria-hidden="true">🗑️</span>
          Delete
        </button>
      </FloatingMenuList>
    </div>
  );
}

export function PresetCardSkeleton({ count = 1 }: { count?: number }) {
  return (
    <>
      {Array.from({ length: count }, (_, index) => (
        <div
          key={index}
          data-testid="preset-skeleton"
          className="flex animate-pulse items-center gap-3 rounded-xl border border-zinc-800 bg-zinc-900/60 px-3 py-2.5"
        >
          <div className="size-10 rounded-lg bg-zinc-800" />
          <div className="flex flex-1 flex-col gap-1.5">
            <div className="h-3 w-1/2 rounded bg-zinc-800" />
            <div className="h-2.5 w-1/3 rounded bg-zinc-800" />
          </div>
          <div className="h-8 w-16 rounded-lg bg-zinc-800" />
        </div>
      ))}
    </>
  );
}

export function PresetEmptyState() {
  return (
    <div className="rounded-xl border border-dashed border-zinc-700 px-4 py-4 text-center">
      <p className="text-sm text-zinc-300">No saved presets yet</p>
      <p className="mt-1 text-xs text-zinc-500">Use "Create New" to build and save your own preset!</p>
    </div>
  );
}
