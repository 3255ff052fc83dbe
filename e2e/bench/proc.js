// What the benchmarks read of a process and share: its CPU time and memory from
// /proc, and the small arithmetic they report with.
import { execFileSync } from "node:child_process";
import { readFile } from "node:fs/promises";

export const CLOCK_TICKS = Number(execFileSync("getconf", ["CLK_TCK"]).toString().trim());
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// User and system time of one process, all of its threads, in clock ticks; null
// once the process has gone.
export async function cpuTicks(pid) {
  const stat = await readFile(`/proc/${pid}/stat`, "utf8").catch(() => "");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return fields.length > 12 ? Number(fields[11]) + Number(fields[12]) : null;
}

// Proportional set size in kB, 0 when it cannot be read.
export async function pss(pid) {
  const text = await readFile(`/proc/${pid}/smaps_rollup`, "utf8").catch(() => "");
  const m = text.match(/^Pss:\s+(\d+) kB/m);
  return m ? Number(m[1]) : 0;
}
