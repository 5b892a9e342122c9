// The CPU that processes spend, from /proc, for the page's bench: Chromium's
// processes by kind, and the window's side of the same idle main menu, the
// native game in a private Xvfb with the X server counted beside it.
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const kTicks = 100;

// A process's or a thread's (`pid/task/tid`) name, parent and CPU seconds.
function readStat(path) {
  const stat = readFileSync(`/proc/${path}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(') ') + 2).split(' ');
  return {
    name: stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')),
    parent: fields[1],
    seconds: (Number(fields[11]) + Number(fields[12])) / kTicks,
  };
}

// What a Chromium process is, from its command line: the browser itself,
// or its --type with a utility's service.
function kindOf(pid) {
  const line = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ');
  const type = line.match(/--type=(\S+)/)?.[1];
  if (!type) return 'browser';
  if (type === 'gpu-process') return 'GPU';
  const service = line.match(/--utility-sub-type=(\w+)\./)?.[1];
  return service ? `${service} service` : type;
}

// The CPU seconds so far of each thread of a process, by "kind/name".
function threadsOf(pid, kind) {
  const threads = {};
  for (const tid of readdirSync(`/proc/${pid}/task`)) {
    try {
      const { name, seconds } = readStat(`${pid}/task/${tid}`);
      threads[tid] = { name: `${kind}/${tid === String(pid) ? 'main' : name}`, seconds };
    } catch {
      // the thread ended meanwhile
    }
  }
  return threads;
}

// The CPU seconds so far of every process under `root` (not `root` itself),
// each with its kind and its threads.
export function processesUnder(root) {
  const stats = {};
  for (const pid of readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
    try {
      stats[pid] = readStat(pid);
    } catch {
      // the process ended meanwhile
    }
  }
  const under = (pid) => {
    const parent = stats[pid]?.parent;
    return parent === String(root) || (parent !== undefined && parent !== '0' && under(parent));
  };
  const found = {};
  for (const pid of Object.keys(stats).filter(under)) {
    try {
      const kind = kindOf(pid);
      found[pid] = { kind, seconds: stats[pid].seconds, threads: threadsOf(pid, kind) };
    } catch {
      // the process ended meanwhile
    }
  }
  return found;
}

// Percent of a core by kind between two readings of processesUnder, over
// `seconds`; a process that started between them counts from nothing.
export function shareByKind(before, after, seconds) {
  const shares = {};
  for (const [pid, { kind, seconds: now }] of Object.entries(after)) {
    shares[kind] = (shares[kind] ?? 0) + ((now - (before[pid]?.seconds ?? 0)) / seconds) * 100;
  }
  return shares;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function startXvfb() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp',
    '-noreset'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((done, fail) => {
    server.on('error', fail);
    server.stdio[3].on('data', (data) => done({ server, display: `:${String(data).trim()}` }));
  });
}

function stop(child) {
  return new Promise((done) => {
    if (child.exitCode !== null) return done();
    child.on('exit', done);
    child.kill();
  });
}

// The busiest threads between two readings of processesUnder, by name
// ("kind/name"), in percent of a core over `seconds`.
export function busiestThreads(before, after, seconds, count) {
  const shares = {};
  for (const [pid, { threads }] of Object.entries(after)) {
    for (const [tid, { name, seconds: now }] of Object.entries(threads)) {
      const was = before[pid]?.threads[tid]?.seconds ?? 0;
      shares[name] = (shares[name] ?? 0) + ((now - was) / seconds) * 100;
    }
  }
  return Object.fromEntries(Object.entries(shares).sort((a, b) => b[1] - a[1]).slice(0, count));
}

// The native game's main menu in a window on a private Xvfb, with music on
// a silent sound device: its and the X server's percent of a core over
// `seconds` of idling, `settle` ms after the start (past the splash).
export async function windowIdle(build, { settle, seconds }) {
  const game = mkdtempSync(join(tmpdir(), 'tarvel-bench-game-'));
  cpSync(join(build, 'game'), game, { recursive: true });
  const { server, display } = await startXvfb();
  const program = spawn(join(build, 'src/tarvel'), [], {
    cwd: game, stdio: 'ignore', env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy' },
  });
  try {
    await sleep(settle);
    const from = [readStat(program.pid).seconds, readStat(server.pid).seconds];
    await sleep(seconds * 1000);
    const to = [readStat(program.pid).seconds, readStat(server.pid).seconds];
    const share = (k) => ((to[k] - from[k]) / seconds) * 100;
    return { game: share(0), 'X server': share(1) };
  } finally {
    await stop(program);
    await stop(server);
    rmSync(game, { recursive: true, force: true });
  }
}
