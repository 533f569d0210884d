// Round-trip latency of a small command and throughput of a 5 MB body through the command
// bridge of the real program (medians).
// usage: xvfb-run -a -s "-screen 0 1280x900x24" node tests/e2e/bench/bridge.mjs
import { join } from 'node:path';
import { launchApp, makeHome, removeHome } from '../lib/app.mjs';
import { median, xorshiftSource } from '../lib/host.mjs';

const home = makeHome();
const app = await launchApp({ home });
try {
  // A loaded machine needs more than the driver's default 30 s for the whole run.
  await app.session.command('POST', '/timeouts', { script: 300000 });
  const size = 5 * 1024 * 1024;
  const result = await app.session.executeAsync(
    `const [size, path, done] = arguments;
     ${xorshiftSource}
     const ipc = window.__VELMO_IPC__;
     const headers = { path: encodeURIComponent(path), options: '{}' };
     (async () => {
       const body = xorshiftBytes(size, 7);
       const small = [], writes = [], reads = [], readHeaders = [];
       // Marks when an answer's headers arrive, to split a read into the host's part and the body's transfer.
       let headersAt = 0;
       const plainFetch = window.fetch;
       window.fetch = (...args) => plainFetch(...args).then((response) => { headersAt = performance.now(); return response; });
       // The page clock ticks in whole milliseconds: time batches of 20 calls.
       for (let batch = 0; batch < 15; batch++) {
         const t = performance.now();
         for (let i = 0; i < 20; i++) await ipc.invoke('plugin:os|platform', {});
         small.push((performance.now() - t) / 20);
       }
       for (let round = 0; round < 9; round++) {
         let t = performance.now();
         await ipc.invoke('plugin:fs|write_file', body, { headers });
         writes.push(performance.now() - t);
         t = performance.now();
         await ipc.invoke('plugin:fs|read_file', { path });
         reads.push(performance.now() - t);
         readHeaders.push(headersAt - t);
       }
       window.fetch = plainFetch;
       done({ small, writes, reads, readHeaders });
     })().catch((e) => done({ error: String(e) }));`,
    [size, join(home, 'Documents', 'bench.bin')],
  );
  if (result.error) throw new Error(result.error);
  const mbPerSecond = (ms) => (size / (1024 * 1024) / (ms / 1000)).toFixed(1);
  console.log(
    `small command round trip: median ${median(result.small).toFixed(3)} ms (${result.small.length} batches of 20)`,
  );
  console.log(
    `5 MB write_file: median ${median(result.writes).toFixed(1)} ms (${mbPerSecond(median(result.writes))} MB/s)`,
  );
  console.log(
    `5 MB read_file:  median ${median(result.reads).toFixed(1)} ms (${mbPerSecond(median(result.reads))} MB/s)`,
  );
  console.log(`  of which until the answer's headers: median ${median(result.readHeaders).toFixed(1)} ms`);
} finally {
  await app.stop();
  removeHome(home);
}
