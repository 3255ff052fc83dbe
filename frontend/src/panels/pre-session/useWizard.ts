// The wizard's state from opening to completion. It starts afresh on every
// mount, so each opening begins at step 1 with the parking lot as it was then.
import { useState } from "react";
import type { SessionMode } from "../../api/types";
import { getCachedParkingLotItems } from "../parking-lot/parkingLotCache";
import { usePrepareSession } from "./usePrepareSession";
import {
  addDomainEntry,
  backStep,
  canGoNext,
  INITIAL_DOMAIN_ENTRIES,
  nextMove,
  preselectedItems,
  stepTotal,
  toggleItem,
  toggleName,
  type SessionType,
  type WizardStep,
  type WizardValues,
} from "./wizard";

export function useWizard(onComplete: (values: WizardValues) => void) {
  const [parkingLotItems] = useState(getCachedParkingLotItems);
  const hasItems = parkingLotItems.length > 0;
  const [step, setStep] = useState<WizardStep>(1);
  const [sessionType, setSessionType] = useState<SessionType>("deep");
  const [selectedItems, setSelectedItems] = useState(() => preselectedItems(parkingLotItems));
  const [intention, setIntention] = useState("");
  const [mode, setMode] = useState<SessionMode>("Zen");
  const [duration, setDuration] = useState(25);
  const [chosenApps, setChosenApps] = useState<string[]>([]);
  const [domainEntries, setDomainEntries] = useState<string[]>(() => [...INITIAL_DOMAIN_ENTRIES]);
  const [search, setSearch] = useState("");
  const [listOpen, setListOpen] = useState(false);
  const scan = usePrepareSession();

  const nextEnabled = canGoNext({ step, type: sessionType, selectedCount: selectedItems.length, intention });

  const next = () => {
    if (!nextEnabled) return;
    const move = nextMove(step, sessionType);
    if (move === "configure") void scan.prepareSession(mode, () => setStep(3));
    else if (move !== null) setStep(move);
  };

  return {
    step,
    total: stepTotal(hasItems),
    hasItems,
    parkingLotItems,
    sessionType,
    setSessionType,
    selectedItems,
    toggleItem: (text: string) => setSelectedItems((selected) => toggleItem(selected, text)),
    intention,
    setIntention,
    mode,
    setMode,
    duration,
    setDuration,
    chosenApps,
    /** A pick clears the search so the next one starts from the whole list. */
    pickApp: (name: string) => {
      setChosenApps((chosen) => toggleName(chosen, name));
      setSearch("");
    },
    removeApp: (name: string) => setChosenApps((chosen) => chosen.filter((app) => app !== name)),
    search,
    typeSearch: (text: string) => {
      setSearch(text);
      setListOpen(true);
    },
    listOpen,
    setListOpen,
    domainEntries,
    setDomainEntry: (index: number, text: string) =>
      setDomainEntries((entries) => entries.map((entry, at) => (at === index ? text : entry))),
    addDomain: () => setDomainEntries(addDomainEntry),
    scan,
    nextEnabled,
    next,
    back: () => setStep(backStep(step, sessionType)),
    complete: () =>
      onComplete({ mode, duration, intention, sessionType, chosenApps, domainEntries, selectedItems }),
  };
}

export type WizardState = ReturnType<typeof useWizard>;
