// Closes a surface by itself some time after it opens. The time runs from the
// opening: a parent that renders again with a new close handler does not start
// it over.
import { useEffect, useRef } from "react";

export function useAutoClose(isOpen: boolean, afterMs: number, close: () => void): void {
  const latest = useRef(close);
  useEffect(() => {
    latest.current = close;
  });
  useEffect(() => {
    if (!isOpen) return;
    const timer = setTimeout(() => latest.current(), afterMs);
    return () => clearTimeout(timer);
  }, [isOpen, afterMs]);
}
