// The parking lot: park a thought with Enter, then edit it, move it along or
// let it go. Rows change on screen before the back end answers; the list is
// read from the cache again only after an add or an edit.
import { Pencil, Trash2 } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import type { ItemStatus } from "../../api/types";
import { PANEL_FOCUS, PanelFrame } from "../../components/ui/PanelFrame";
import { StatusPill } from "../../components/ui/StatusPill";
import { cn } from "../../lib/cn";
import { useSession } from "../../session/SessionContext";
import { ITEM_STATUS_OPTIONS, parkableText, withItemStatus, type CachedParkingLotItem } from "./parkingLot";
import {
  addToParkingLot,
  completeParkingLotItem,
  editParkingLotText,
  getCachedParkingLotItems,
  reloadParkingLot,
  removeParkingLotItem,
  setParkingLotItemStatus,
  updateParkingLotEntry,
} from "./parkingLotCache";

export interface ParkingLotPanelProps {
  isOpen: boolean;
  onClose: () => void;
  onItemsChange: () => void;
  /** The running session's id: a thought parked while it is set belongs to that session. */
  sessionId?: string | null;
}

export function ParkingLotPanel({ isOpen, ...props }: ParkingLotPanelProps) {
  return (
    <PanelFrame isOpen={isOpen}>
      <ParkingLotCard {...props} />
    </PanelFrame>
  );
}

/** The panel as the App shows it: a thought parked while a session runs (or is paused) belongs to that session. */
export function ParkingLot(props: Pick<ParkingLotPanelProps, "onClose" | "onItemsChange">) {
  const sessionId = useSession((s) => (s.manager.isSessionActive ? s.manager.sessionId : null));
  return <ParkingLotPanel isOpen sessionId={sessionId} {...props} />;
}

const logLinkFailure = (error: unknown) => console.error("Failed to link parking lot item to session:", error);

function ParkingLotCard({ onClose, onItemsChange, sessionId }: Omit<ParkingLotPanelProps, "isOpen">) {
  const [items, setItems] = useState(getCachedParkingLotItems);
  const [draft, setDraft] = useState("");
  const [editing, setEditing] = useState<{ id: string; text: string } | null>(null);

  useEffect(() => {
    void reloadParkingLot();
  }, []);

  const itemsChanged = () => void reloadParkingLot().then(onItemsChange);

  // A second Enter while the first add is under way would store the thought twice.
  const adding = useRef(false);
  const add = async () => {
    const text = parkableText(draft);
    if (!text || adding.current) return;
    adding.current = true;
    try {
      const item = await addToParkingLot(text);
      // The thought is stored either way; keeping it in the field after a failed
      // link would invite a second add of the same text.
      if (sessionId) await updateParkingLotEntry(item.id, { sessionId }).catch(logLinkFailure);
      setDraft("");
      itemsChanged();
      setItems(getCachedParkingLotItems());
    } finally {
      adding.current = false;
    }
  };

  const saveEdit = async () => {
    const text = editing && parkableText(editing.text);
    if (!editing || !text) return;
    await editParkingLotText(editing.id, text);
    setEditing(null);
    itemsChanged();
    setItems(getCachedParkingLotItems());
  };

  const remove = async (id: string) => {
    setItems((list) => list.filter((item) => item.id !== id));
    await removeParkingLotItem(id);
    itemsChanged();
  };

  const changeStatus = async (id: string, itemStatus: ItemStatus) => {
    setItems((list) => withItemStatus(list, id, itemStatus));
    await (itemStatus === "done" ? completeParkingLotItem(id) : setParkingLotItemStatus(id, itemStatus));
    itemsChanged();
  };

  const onDraftKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") void add();
  };

  return (
    <section
      aria-labelledby="parking-lot-title"
      className="w-[380px] rounded-3xl border border-emerald-500/30 bg-background/55 p-4 shadow-2xl"
    >
      <header className="mb-3 flex items-start justify-between">
        <div>
          <h2 id="parking-lot-title" className="text-sm font-bold tracking-[0.2em] text-emerald-400">
            PARKING LOT
          </h2>
          <p className="text-xs text-zinc-500">manage your captured thoughts</p>
        </div>
        <button
          type="button"
          aria-label="Close"
          onClick={onClose}
          className="rounded-lg px-2 py-1 text-sm text-zinc-400 transition-colors hover:bg-zinc-800/60 hover:text-zinc-200"
        >
          ✕
        </button>
      </header>
      <input
        {...PANEL_FOCUS}
        type="text"
        value={draft}
        onChange={(event) => setDraft(event.target.value)}
        onKeyDown={onDraftKey}
        placeholder="Type a thought, task, or idea... (Press Enter)"
        className="w-full rounded-xl border border-zinc-700/60 bg-zinc-900/60 px-3 py-2 text-sm text-zinc-100 placeholder:text-zinc-500 focus:border-emerald-500/60 focus:outline-none"
      />
      {items.length > 0 ? (
        <>
          <h3 className="mt-3 mb-2 text-xs font-medium tracking-wide text-zinc-400">Your Items</h3>
          <ul className="max-h-96 space-y-1.5 overflow-y-auto scrollbar-hide">
            {items.map((item) => (
              <ParkingLotRow
                key={item.id}
                item={item}
                editText={editing?.id === item.id ? editing.text : null}
                onEditStart={() => setEditing({ id: item.id, text: item.text })}
                onEditText={(text) => setEditing({ id: item.id, text })}
                onEditSave={() => void saveEdit()}
                onEditCancel={() => setEditing(null)}
                onDelete={() => void remove(item.id)}
                onStatus={(status) => void changeStatus(item.id, status)}
              />
            ))}
          </ul>
        </>
      ) : (
        <p className="mt-4 text-center text-xs text-zinc-500">No items in parking lot yet</p>
      )}
    </section>
  );
}

interface RowProps {
  item: CachedParkingLotItem;
  /** The editor's text while this row is being edited, else null. */
  editText: string | null;
  onEditStart: () => void;
  onEditText: (text: string) => void;
  onEditSave: () => void;
  onEditCancel: () => void;
  onDelete: () => void;
  onStatus: (status: ItemStatus) => void;
}

function ParkingLotRow({ item, editText, onEditStart, onEditText, onEditSave, onEditCancel, onDelete, onStatus }: RowProps) {
  const onEditKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") onEditSave();
    else if (event.key === "Escape") onEditCancel();
  };
  const iconButton = "rounded-md p-1 text-zinc-500 transition-colors hover:bg-zinc-800";

  return (
    <li className="group flex items-center gap-2 rounded-xl border border-zinc-800/60 bg-zinc-900/40 px-2.5 py-2">
      <StatusPill value={item.itemStatus ?? "new"} onChange={onStatus} options={ITEM_STATUS_OPTIONS} />
      {editText === null ? (
        <>
          <span className="min-w-0 flex-1 text-sm break-words text-zinc-200">{item.text}</span>
          <span className="flex shrink-0 gap-0.5 opacity-0 transition-opacity group-hover:opacity-100 focus-within:opacity-100">
            <button type="button" title="Edit" onClick={onEditStart} className={cn(iconButton, "hover:text-zinc-200")}>
              <Pencil className="size-3.5" aria-hidden="true" />
            </button>
            <button type="button" title="Delete" onClick={onDelete} className={cn(iconButton, "hover:text-red-400")}>
              <Trash2 className="size-3.5" aria-hidden="true" />
            </button>
          </span>
        </>
      ) : (
        <>
          <input
            type="text"
            aria-label="Edit item"
            autoFocus
            value={editText}
            onChange={(event) => onEditText(event.target.value)}
            onKeyDown={onEditKey}
            className="min-w-0 flex-1 rounded-lg border border-emerald-500/40 bg-zinc-900/80 px-2 py-1 text-sm text-zinc-100 focus:outline-none"
          />
          <button type="button" aria-label="Save" onClick={onEditSave} className={cn(iconButton, "text-emerald-400")}>
            ✓
          </button>
          <button type="button" aria-label="Cancel" onClick={onEditCancel} className={cn(iconButton, "hover:text-zinc-200")}>
            ✕
          </button>
        </>
      )}
    </li>
  );
}
