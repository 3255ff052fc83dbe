// What the benchmarks read of a process and share: its CPU time and memory from
// /proc, and the small arithmetic they report with.
import { readFile, readdir } from "node:fs/promises";

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// CPU time of each thread of one process, in seconds by thread id; null once the
// process has gone. Read from the scheduler statistics, which count in
// nanoseconds: user and system time count in clock ticks, and a resting screen's
// few percent over a few seconds is then a handful of ticks, too coarse to
// compare.
export async function threadTimes(pid) {
  const threads = await readdir(`/proc/${pid}/task`).catch(() => null);
  if (!threads) return null;
  const times = new Map();
  await Promise.all(
    threads.map(async (tid) => {
      const text = await readFile(`/proc/${pid}/task/${tid}/schedstat`, "utf8").catch(() => null);
      if (text) times.set(tid, Number(text.split(" ")[0]) / 1e9);
    }),
  );
  return times;
}

// Seconds of CPU between two readings of threadTimes: a thread started meanwhile
// counts from zero, one that ended meanwhile is left out (its time went with it).
export function cpuBetween(before, after) {
  if (!before || !after) return null;
  let seconds = 0;
  for (const [tid, time] of after) seconds += time - (before.get(tid) ?? 0);
  return seconds;
}

// Proportional set size in kB, 0 when it cannot be read.
export async function pss(pid) {
  const text = await readFile(`/proc/${pid}/smaps_rollup`, "utf8").catch(() => "");
  const m = text.match(/^Pss:\s+(\d+) kB/m);
  return m ? Number(m[1]) : 0;
}
