import { describe, expect, it } from 'vitest';
import { DRAFTS, TRASH, W, docText, sessionHarness } from './testing/sessionHarness';

const PLAN = `${DRAFTS}/Plan.velmo`;

describe('document commands', () => {
  it('file:new twice on one day: the date, then the date with (1); the first is saved before the second', async () => {
    const h = sessionHarness();
    await h.commands.execute('file:new');
    const first = `${DRAFTS}/2026-12-17.velmo`;
    expect([h.working(), h.editor.getDoc(), h.host.text(first)]).toEqual([first, 'new1', docText('new1')]);
    h.edit();
    await h.commands.execute('file:new', { basePath: '' });
    expect([h.host.text(first), h.working(), h.editor.getDoc()]).toEqual([
      docText('new1', 1),
      `${DRAFTS}/2026-12-17 (1).velmo`,
      'new2',
    ]);
  });

  it('file:open of a text that does not load: a notice, the previous document stays', async () => {
    const h = sessionHarness((host) => host.file(PLAN, docText('plan')).file(`${DRAFTS}/Bad.velmo`, 'nope'));
    await h.commands.execute('file:open', { filePath: PLAN });
    await h.commands.execute('file:open', { filePath: `${DRAFTS}/Bad.velmo` });
    expect([h.errors, h.working(), h.editor.getDoc()]).toEqual([
      [`Failed to open file: ${DRAFTS}/Bad.velmo`],
      PLAN,
      'plan',
    ]);
  });

  it('file:save shows a notice when the write fails, and writes nothing when unmodified', async () => {
    const h = sessionHarness((host) => host.file(PLAN, docText('plan')));
    await h.commands.execute('file:open', { filePath: PLAN });
    await h.commands.execute('file:save');
    expect(h.host.calls.filter((c) => c === 'writeTextFile')).toEqual([]);
    h.edit();
    h.host.chmod(PLAN, 0o444);
    await h.commands.execute('file:save');
    expect([h.errors, h.store.getState().modified]).toEqual([['Failed to save file'], true]);
  });

  it('file:new does nothing when the user keeps changes that could not be saved', async () => {
    const h = sessionHarness((host) => host.file(PLAN, docText('plan')));
    await h.commands.execute('file:open', { filePath: PLAN });
    h.edit();
    h.host.chmod(DRAFTS, 0o555);
    await h.commands.execute('file:new');
    expect([h.confirm.mock.calls.length, h.editor.getDoc(), h.errors]).toEqual([1, 'plan', []]);
  });

  it('file:empty-trash removes the documents in the trash and lets go of one that was open', async () => {
    const h = sessionHarness((host) =>
      host.file(`${TRASH}/Old.velmo`, docText('old')).file(`${TRASH}/B.velmo`).folder(`${TRASH}/keep`),
    );
    await h.commands.execute('file:open', { filePath: `${TRASH}/Old.velmo` });
    await h.commands.execute('file:empty-trash');
    expect([h.host.tree(TRASH), h.working()]).toEqual([[`${TRASH}/keep`], null]);
  });

  it('file:delete of the open document lets go of it; a later save makes a new draft', async () => {
    const h = sessionHarness((host) => host.file(`${W}/x.velmo`, docText('x')));
    await h.commands.execute('file:open', { filePath: `${W}/x.velmo` });
    await h.commands.execute('file:delete', { filePaths: [`${W}/x.velmo`] });
    h.edit();
    await h.commands.execute('file:save');
    expect([h.host.text(`${W}/x.velmo`), h.working()]).toEqual([undefined, `${DRAFTS}/2026-12-17.velmo`]);
  });
});
