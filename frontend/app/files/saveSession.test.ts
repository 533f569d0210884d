import { describe, expect, it, vi } from 'vitest';
import { DISCARD_MESSAGE, MAX_DOCUMENT_BYTES } from './saveSession';
import { DRAFTS, TRASH, W, docText, holdCalls, sessionHarness, settle } from './testing/sessionHarness';

const PLAN = `${DRAFTS}/Plan.velmo`;

type Host = ReturnType<typeof sessionHarness>['host'];

async function opened(build: (host: Host) => unknown = () => {}) {
  const h = sessionHarness((host) => build(host.file(PLAN, docText('plan'))));
  await h.session.open(PLAN);
  return h;
}

describe('saving the working file', () => {
  it('writes only a modified document, clears the mark and reports the path', async () => {
    const h = await opened();
    expect(await h.session.save()).toBe('nothing');
    h.edit();
    expect(await h.session.save()).toBe('saved');
    expect(h.host.text(PLAN)).toBe(docText('plan', 1));
    expect([h.store.getState().modified, h.saved]).toEqual([false, [PLAN]]);
  });

  it('never writes a document other than the one the file was opened with', async () => {
    // After a restart: the working file is remembered, the editor shows a blank document.
    const h = sessionHarness((host) => host.file(PLAN, docText('plan')));
    h.store.getState().setWorkingFile({ fullPath: PLAN, name: 'Plan' }, null);
    h.edit();
    expect(await h.session.save()).toBe('failed');
    expect(h.host.text(PLAN)).toBe(docText('plan'));
    expect(h.store.getState().modified).toBe(true);
  });

  it('keeps the mark for an edit made during the write, and saves it next', async () => {
    const h = await opened();
    h.edit();
    const writes = holdCalls(h.host, 'writeTextFile');
    const first = h.session.save();
    await settle();
    h.edit();
    writes.releaseAll();
    expect(await first).toBe('saved');
    expect([h.host.text(PLAN), h.store.getState().modified]).toEqual([docText('plan', 1), true]);
    expect(await h.session.save()).toBe('saved');
    expect(h.host.text(PLAN)).toBe(docText('plan', 2));
  });

  it('runs one write at a time and folds waiting saves into one', async () => {
    const h = await opened();
    h.edit();
    const writes = holdCalls(h.host, 'writeTextFile');
    const first = h.session.save();
    await settle();
    h.edit();
    const waiting = [h.session.save(), h.session.save(), h.session.save()];
    await settle();
    expect(writes.waiting).toBe(1);
    writes.releaseOne();
    await first;
    await settle();
    expect(writes.waiting).toBe(1);
    writes.releaseAll();
    expect(await Promise.all(waiting)).toEqual(['saved', 'saved', 'saved']);
    expect(h.host.text(PLAN)).toBe(docText('plan', 2));
    expect(h.host.calls.filter((c) => c === 'writeTextFile')).toHaveLength(2);
  });

  it.each([
    ['the file', PLAN],
    ['its folder', DRAFTS],
  ])('does not write when %s is read-only, and writes once it is writable again', async (_, target) => {
    const h = await opened();
    h.edit();
    h.host.chmod(target, 0o555);
    expect(await h.session.save()).toBe('failed');
    expect([h.host.text(PLAN), h.session.lastSaveFailed]).toEqual([docText('plan'), true]);
    h.host.chmod(target, 0o755);
    expect(await h.session.save()).toBe('saved');
    expect([h.host.text(PLAN), h.session.lastSaveFailed]).toEqual([docText('plan', 1), false]);
  });

  it('saves a document without a file as a new draft named by the date, claimed exclusively', async () => {
    const h = sessionHarness((host) => host.file(`${DRAFTS}/2026-12-17.velmo`, 'taken'));
    h.edit();
    expect(await h.session.save()).toBe('saved');
    const draft = `${DRAFTS}/2026-12-17 (1).velmo`;
    expect([h.working(), h.host.text(draft), h.host.text(`${DRAFTS}/2026-12-17.velmo`)]).toEqual([
      draft,
      docText('blank', 1),
      'taken',
    ]);
    h.edit();
    await h.session.save();
    expect(h.host.text(draft)).toBe(docText('blank', 2));
    expect(h.host.tree(DRAFTS)).toHaveLength(2);
  });
});

describe('switching documents', () => {
  it.each([
    ['a folder', `${DRAFTS}/Folder.velmo`, (host: Host) => host.folder(`${DRAFTS}/Folder.velmo`)],
    [
      'a file that is not a document',
      `${DRAFTS}/notes.txt`,
      (host: Host) => host.file(`${DRAFTS}/notes.txt`, docText('x')),
    ],
    [
      'a text that does not load',
      `${DRAFTS}/Bad.velmo`,
      (host: Host) => host.file(`${DRAFTS}/Bad.velmo`, '{"type":'),
    ],
    ['a missing file', `${DRAFTS}/Gone.velmo`, () => {}],
  ])('refuses to open %s and changes nothing', async (_, path, build) => {
    const h = await opened(build);
    h.edit();
    await expect(h.session.open(path)).rejects.toThrow();
    expect([h.working(), h.editor.getDoc(), h.session.boundDocument]).toEqual([PLAN, 'plan', 'plan']);
    // The edit was saved before the attempt; the open document still saves to its own file.
    h.edit();
    await h.session.save();
    expect(h.host.text(PLAN)).toBe(docText('plan', 2));
  });

  it.each([
    ['arrived', () => Promise.resolve(), []],
    ['failed', () => Promise.reject(new Error('no faces')), ['Failed to prepare the document']],
  ])('loads a document once what drawing it needs has %s', async (_, outcome, logged) => {
    let finish: () => void = () => {};
    const asked: string[] = [];
    const h = sessionHarness(
      (host) => host.file(PLAN, docText('plan')),
      (bytes) => {
        asked.push(new TextDecoder().decode(bytes));
        return new Promise<void>((resolve) => (finish = resolve)).then(outcome);
      },
    );
    const opening = h.session.open(PLAN);
    await vi.waitFor(() => expect(asked).toEqual([docText('plan')]));
    await settle();
    expect([h.editor.loads, h.editor.getDoc()]).toEqual([0, 'blank']);
    finish();
    await opening;
    expect([h.editor.loads, h.editor.getDoc(), h.working()]).toEqual([1, 'plan', PLAN]);
    expect(h.logged).toEqual(logged);
  });

  it('refuses a file larger than the cap before reading it', async () => {
    const h = await opened((host) => host.file(`${DRAFTS}/Big.velmo`, docText('big')));
    const stat = h.host.stat.bind(h.host);
    h.host.stat = async (path) => ({ ...(await stat(path)), size: MAX_DOCUMENT_BYTES + 1 });
    await expect(h.session.open(`${DRAFTS}/Big.velmo`)).rejects.toThrow('too large');
    expect(h.host.calls.filter((c) => c === 'readBytes')).toHaveLength(1);
  });

  it('saves edits made while a slow open reads, then loads and clears the mark', async () => {
    const other = `${DRAFTS}/Other.velmo`;
    const h = await opened((host) => host.file(other, docText('other')));
    const reads = holdCalls(h.host, 'readBytes');
    const opening = h.session.open(other);
    await settle();
    h.edit();
    h.edit();
    reads.releaseAll();
    await opening;
    expect(h.host.text(PLAN)).toBe(docText('plan', 2));
    expect([h.working(), h.editor.getDoc(), h.store.getState().modified]).toEqual([other, 'other', false]);
  });

  it('asks before dropping changes that could not be saved, and keeps them when told no', async () => {
    const other = `${DRAFTS}/Other.velmo`;
    const h = await opened((host) => host.file(other, docText('other')));
    h.edit();
    h.host.chmod(DRAFTS, 0o555);
    await expect(h.session.open(other)).rejects.toThrow('Changes could not be saved');
    expect(h.confirm).toHaveBeenCalledWith(DISCARD_MESSAGE);
    expect([h.editor.getDoc(), h.store.getState().modified]).toEqual(['plan', true]);
    h.confirm.mockClear();
    h.confirm.mockResolvedValueOnce(true);
    await h.session.open(other);
    expect(h.confirm).toHaveBeenCalledTimes(1);
    expect([h.editor.getDoc(), h.host.text(PLAN)]).toEqual(['other', docText('plan')]);
  });
});

describe('operations on the working file', () => {
  it('follows a rename, a move and a folder rename; later saves land there and nothing is re-created', async () => {
    const h = await opened((host) => host.folder(`${W}/Projects`));
    await h.commands.execute('file:rename', { filePath: PLAN, newName: 'Roadmap' });
    await h.commands.execute('file:move', {
      filePaths: [`${DRAFTS}/Roadmap.velmo`],
      newPath: `${W}/Projects`,
    });
    await h.commands.execute('file:rename-folder', { dirPath: `${W}/Projects`, newName: 'Work' });
    const final = `${W}/Work/Roadmap.velmo`;
    expect([h.working(), h.store.getState().workingFile?.name, h.errors]).toEqual([final, 'Roadmap', []]);
    h.edit();
    await h.session.save();
    expect(h.host.text(final)).toBe(docText('plan', 1));
    expect(h.host.tree(W).filter((p) => /[^/]\.velmo$/.test(p))).toEqual([final]);
  });

  it('leaves the working file alone when a folder with a longer name is renamed', async () => {
    const h = sessionHarness((host) => host.file(`${W}/AB/x.velmo`, docText('x')).folder(`${W}/A`));
    await h.session.open(`${W}/AB/x.velmo`);
    await h.commands.execute('file:rename-folder', { dirPath: `${W}/A`, newName: 'C' });
    expect(h.working()).toBe(`${W}/AB/x.velmo`);
  });

  it('writes pending edits into the trashed file and then lets go of it', async () => {
    const h = await opened();
    h.edit();
    await h.commands.execute('file:move-to-trash', { filePaths: [PLAN] });
    expect([h.working(), h.host.text(`${TRASH}/Plan.velmo`), h.store.getState().modified]).toEqual([
      null,
      docText('plan', 1),
      false,
    ]);
    await h.session.save();
    expect(h.host.text(PLAN)).toBeUndefined();
  });

  it('waits for a save in flight before renaming, so the write goes to the old name first', async () => {
    const h = await opened();
    h.edit();
    const writes = holdCalls(h.host, 'writeTextFile');
    const saving = h.session.save();
    await settle();
    const renaming = h.commands.execute('file:rename', { filePath: PLAN, newName: 'Later' });
    await settle();
    expect(h.host.text(PLAN)).toBe(docText('plan'));
    writes.releaseAll();
    await Promise.all([saving, renaming]);
    expect([h.host.text(`${DRAFTS}/Later.velmo`), h.host.text(PLAN), h.working()]).toEqual([
      docText('plan', 1),
      undefined,
      `${DRAFTS}/Later.velmo`,
    ]);
  });

  it('saves the working file before duplicating it', async () => {
    const h = await opened();
    h.edit();
    const copy = await h.commands.execute('file:duplicate', { filePath: PLAN });
    expect([copy, h.host.text(`${DRAFTS}/Copy of Plan.velmo`)]).toEqual([
      `${DRAFTS}/Copy of Plan.velmo`,
      docText('plan', 1),
    ]);
  });
});
