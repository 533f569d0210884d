// Self-update of a 100 MB program: download + signature check + install through the real program,
// with the program's resident memory before and after (peak growth should stay flat).
// usage: xvfb-run -a -s "-screen 0 1280x900x24" node tests/e2e/bench/updater.mjs
import { execFileSync } from 'node:child_process';
import {
  copyFileSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  readlinkSync,
  rmSync,
  statSync,
} from 'node:fs';
import { randomBytes } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome, velmoBinary } from '../lib/app.mjs';
import { invoke } from '../lib/host.mjs';
import { makeRelease, serveFeed } from '../lib/update-feed.mjs';

function programPid(executable) {
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`).startsWith(executable)) return pid;
    } catch {}
  }
  throw new Error('program not found');
}
const memory = (pid, field) =>
  Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(new RegExp(`${field}:\\s+(\\d+) kB`))[1]) / 1024;

const dir = mkdtempSync(join(tmpdir(), 'velmo-update-bench-'));
const installed = join(dir, 'install', 'velmo');
execFileSync('mkdir', ['-p', join(dir, 'install')]);
copyFileSync(velmoBinary, installed);
const size = 100 * 1024 * 1024;
const release = makeRelease(dir, '0.2.0', randomBytes(size));
const feed = await serveFeed('0.2.0', release);
const home = makeHome();
const app = await launchApp({
  home,
  binary: installed,
  args: [`--update-feed=${feed.feed}`, `--update-pubkey=${release.publicKey}`],
});
try {
  const pid = programPid(installed);
  const before = { rss: memory(pid, 'VmRSS'), peak: memory(pid, 'VmHWM') };
  const check = await invoke(app.session, 'plugin:updater|check', {});
  const start = performance.now();
  const result = await invoke(app.session, 'plugin:updater|download_and_install', { rid: check.value.rid });
  const seconds = (performance.now() - start) / 1000;
  if (!result.ok) throw new Error(String(result.value));
  const after = { rss: memory(pid, 'VmRSS'), peak: memory(pid, 'VmHWM') };
  console.log(
    `archive ${(release.archive.length / 1048576).toFixed(1)} MiB, installed ${(statSync(installed).size / 1048576).toFixed(1)} MiB`,
  );
  console.log(
    `download + verify + install: ${seconds.toFixed(2)} s (${(release.archive.length / 1048576 / seconds).toFixed(0)} MiB/s)`,
  );
  console.log(
    `host resident memory: ${before.rss.toFixed(1)} → ${after.rss.toFixed(1)} MiB; peak ${before.peak.toFixed(1)} → ${after.peak.toFixed(1)} MiB (growth ${(after.peak - before.peak).toFixed(1)} MiB)`,
  );
} finally {
  await app.stop().catch(() => {});
  feed.server.close();
  removeHome(home);
  rmSync(dir, { recursive: true, force: true });
}
