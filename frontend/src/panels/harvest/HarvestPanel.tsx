// After a session: each thought parked during it gets a category, tags and a
// fate. Nothing is sent until "Complete Harvest"; an untouched item counts as
// a task, untagged, kept in the list.
import { Check, Copy } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { Button } from "../../components/ui/Button";
import { CloseButton } from "../../components/ui/CloseButton";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { cn } from "../../lib/cn";
import { useSession } from "../../session/SessionContext";
import type { CachedParkingLotItem } from "../parking-lot/parkingLot";
import { getCachedParkingLotItems, reloadParkingLot } from "../parking-lot/parkingLotCache";
import {
  ACTION_CHOICES,
  CATEGORY_CHOICES,
  HARVEST_TAGS,
  applyHarvest,
  choiceFor,
  decisionsFor,
  harvestItems,
  toggledTags,
  withChoice,
  type Choice,
  type Choices,
  type HarvestDecision,
} from "./harvest";

export const COPIED_MARK_MS = 2000;

export interface HarvestPanelProps {
  isOpen: boolean;
  onClose: () => void;
  onComplete?: (decisions: HarvestDecision[]) => void;
  sessionId?: string | null;
}

export function HarvestPanel({ isOpen, ...props }: HarvestPanelProps) {
  return (
    <PanelFrame isOpen={isOpen}>
      <HarvestCard {...props} />
    </PanelFrame>
  );
}

/** The harvest as the App shows it, for the session that has just ended. */
export function Harvest(props: Pick<HarvestPanelProps, "onClose" | "onComplete">) {
  const sessionId = useSession((s) => s.manager.sessionId);
  return <HarvestPanel isOpen sessionId={sessionId} {...props} />;
}

function HarvestCard({ onClose, onComplete, sessionId }: Omit<HarvestPanelProps, "isOpen">) {
  const [items, setItems] = useState(() => harvestItems(getCachedParkingLotItems(), sessionId));
  const [choices, setChoices] = useState<Choices>({});
  const [isApplying, setIsApplying] = useState(false);

  useEffect(() => {
    let live = true;
    void reloadParkingLot().then((cache) => live && setItems(harvestItems(cache, sessionId)));
    return () => {
      live = false;
    };
  }, [sessionId]);

  const choose = (id: string, change: Partial<Choice>) => setChoices((all) => withChoice(all, id, change));

  const complete = async () => {
    setIsApplying(true);
    const decisions = decisionsFor(items, choices);
    try {
      await applyHarvest(decisions);
      onComplete?.(decisions);
    } catch (error) {
      console.error("Failed to process harvested items:", error);
    }
    onClose();
  };

  return (
    <section
      aria-labelledby="harvest-title"
      className="relative flex max-h-[80vh] w-[calc(100%-1.5rem)] max-w-[72rem] flex-col rounded-2xl border border-zinc-700/60 bg-background/55 shadow-2xl"
    >
      {/* The completion closes the panel itself; a close now would let it close whatever opens next. */}
      <CloseButton onClick={onClose} disabled={isApplying} className="absolute top-3 right-3" />
      <header className="px-6 pt-5 pb-3">
        <h2 id="harvest-title" className="text-lg font-semibold text-zinc-100">
          Parking Lot Harvest
        </h2>
        <p className="text-sm text-zinc-400">Categorize and decide what to do with items from this session.</p>
      </header>
      <div className="min-h-0 flex-1 space-y-3 overflow-y-auto px-6 pb-2 scrollbar-thin scrollbar-thumb-zinc-700">
        {items.length === 0 ? (
          <p className="py-8 text-center text-sm text-zinc-400">No items to harvest. You stayed focused!</p>
        ) : (
          items.map((item) => (
            <HarvestItem
              key={item.id}
              item={item}
              choice={choiceFor(choices, item.id)}
              onChoose={(change) => choose(item.id, change)}
            />
          ))
        )}
      </div>
      <footer className="flex justify-end gap-2 border-t border-zinc-800/80 px-6 py-3">
        <Button tone="ghost" disabled={isApplying} onClick={onClose}>
          Skip
        </Button>
        <Button tone="primary" disabled={isApplying} onClick={() => void complete()}>
          Complete Harvest
        </Button>
      </footer>
    </section>
  );
}

function HarvestItem({
  item,
  choice,
  onChoose,
}: {
  item: CachedParkingLotItem;
  choice: Choice;
  onChoose: (change: Partial<Choice>) => void;
}) {
  const chosenAction = ACTION_CHOICES.find((a) => a.value === choice.action);
  return (
    <article className="rounded-xl border border-zinc-800 bg-zinc-900/50 p-4">
      <div className="mb-3 flex items-start gap-2">
        <p className="min-w-0 flex-1 text-sm break-words text-zinc-100">{item.text}</p>
        <CopyButton text={item.text} />
      </div>
      <Group label="Category">
        {CATEGORY_CHOICES.map(({ value, label }) => (
          <Toggle key={value} isOn={choice.category === value} onClick={() => onChoose({ category: value })}>
            {label}
          </Toggle>
        ))}
      </Group>
      <Group label="Tags (Optional)">
        {HARVEST_TAGS.map((tag) => (
          <Toggle key={tag} isOn={choice.tags.includes(tag)} onClick={() => onChoose({ tags: toggledTags(choice.tags, tag) })}>
            {tag}
          </Toggle>
        ))}
      </Group>
      <Group label="Action">
        {ACTION_CHOICES.map(({ value, label, title }) => (
          <Toggle key={value} title={title} isOn={choice.action === value} onClick={() => onChoose({ action: value })}>
            {label}
          </Toggle>
        ))}
      </Group>
      <p className="mt-1 text-xs text-zinc-500">{chosenAction?.note}</p>
    </article>
  );
}

function Group({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="mb-2">
      <p className="mb-1 text-[11px] font-medium tracking-wide text-zinc-500">{label}</p>
      <div className="flex flex-wrap gap-1.5">{children}</div>
    </div>
  );
}

function Toggle({
  isOn,
  onClick,
  title,
  children,
}: {
  isOn: boolean;
  onClick: () => void;
  title?: string;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      title={title}
      aria-pressed={isOn}
      onClick={onClick}
      className={cn(
        "rounded-lg border px-2.5 py-1 text-xs transition-colors",
        isOn
          ? "border-emerald-500/60 bg-emerald-500/15 text-emerald-300"
          : "border-zinc-700/60 bg-zinc-800/40 text-zinc-400 hover:border-zinc-600 hover:text-zinc-200",
      )}
    >
      {children}
    </button>
  );
}

function CopyButton({ text }: { text: string }) {
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(text);
      setCopied(true);
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setCopied(false), COPIED_MARK_MS);
    } catch (error) {
      console.error("Failed to copy to clipboard", error);
    }
  };

  return (
    <button
      type="button"
      title="Copy to clipboard"
      onClick={() => void copy()}
      className="shrink-0 rounded-md p-1.5 text-zinc-500 transition-colors hover:bg-zinc-800 hover:text-zinc-200"
    >
      {copied ? (
        <Check className="size-4 text-emerald-400" aria-label="Copied" />
      ) : (
        <Copy className="size-4" aria-hidden="true" />
      )}
    </button>
  );
}
