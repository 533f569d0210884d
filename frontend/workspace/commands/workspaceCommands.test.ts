import { describe, expect, it, vi } from 'vitest';
import { W, workspaceHarness } from '../screens/testing/screensHarness';

vi.spyOn(console, 'error').mockImplementation(() => {});

describe('folder commands', () => {
  it('creates "New Folder" at the top, then numbered ones, and shows the new folder', async () => {
    const h = workspaceHarness();
    await h.commands.execute('file:new-folder', { dirName: 'New Folder' });
    await h.commands.execute('file:new-folder', { dirName: 'New Folder', basePath: W });
    expect(h.host.tree(W).filter((p) => p.includes('New Folder'))).toEqual([
      `${W}/New Folder`,
      `${W}/New Folder (1)`,
    ]);
    expect(h.explorer.getState().currentFolder?.fullPath).toBe(`${W}/New Folder (1)`);
    expect(h.explorer.getState().view).toBe('folder');
    expect(h.explorer.getState().folders.map((f) => f.name)).toEqual([
      'Drafts',
      'New Folder',
      'New Folder (1)',
    ]);
  });

  it('renames a folder and rewrites the stored paths under it', async () => {
    const h = workspaceHarness((host) => host.file(`${W}/A/x.velmo`).file(`${W}/AB/y.velmo`));
    h.recents.getState().addToRecents(`${W}/A/x.velmo`);
    h.favorites.getState().addToFavorites(`${W}/AB/y.velmo`);
    await h.commands.execute('file:rename-folder', { dirPath: `${W}/A`, newName: 'B' });
    expect(await h.files.existsFile(`${W}/B/x.velmo`)).toBe(true);
    expect(h.recents.getState().files).toEqual([`${W}/B/x.velmo`]);
    expect(h.favorites.getState().files).toEqual([`${W}/AB/y.velmo`]);
  });

  it.each([
    ['a path outside', '../x', 'The name cannot contain "/"'],
    ['a nested name', 'a/b', 'The name cannot contain "/"'],
    ['an empty name', '  ', 'The name cannot be empty'],
    ['a hidden name', '.hidden', 'The name cannot begin with "."'],
    ['a taken name', 'Taken', '"Taken" already exists'],
  ])('refuses renaming a folder to %s, changing nothing and saying why', async (_, newName, reason) => {
    const h = workspaceHarness((host) => host.file(`${W}/A/x.velmo`).folder(`${W}/Taken`));
    const before = h.host.tree('/');
    await expect(h.commands.execute('file:rename-folder', { dirPath: `${W}/A`, newName })).rejects.toThrow();
    expect(h.host.tree('/')).toEqual(before);
    expect(h.errors).toEqual([reason]);
  });

  it.each([
    ['a path outside', '../x', 'The name cannot contain "/"'],
    ['an absolute path', '/tmp/escaped', 'The name cannot contain "/"'],
    ['a nested name', 'a/b', 'The name cannot contain "/"'],
    ['an empty name', '', 'The name cannot be empty'],
    ['a hidden name', '.hidden', 'The name cannot begin with "."'],
  ])('refuses a new folder named by %s, creating nothing', async (_, dirName, reason) => {
    const h = workspaceHarness();
    const before = h.host.tree('/');
    await expect(h.commands.execute('file:new-folder', { dirName })).rejects.toThrow();
    expect([h.host.tree('/'), h.errors]).toEqual([before, [reason]]);
  });

  it.each([
    ['a folder that is not empty', `${W}/Full`, 'Folder is not empty.'],
    ['a missing folder', `${W}/Gone`, 'Folder does not exist.'],
    ['the Drafts folder', `${W}/Drafts`, 'Refused: "Drafts" is a workspace folder and cannot be changed'],
    ['a folder outside the workspace', '/home/u/Other', 'Refused: "/home/u/Other" is outside the workspace'],
  ])('refuses deleting %s', async (_, dirPath, notice) => {
    const h = workspaceHarness((host) => host.file(`${W}/Full/a.velmo`).folder('/home/u/Other'));
    await expect(h.commands.execute('file:delete-folder', { dirPath })).rejects.toThrow();
    expect(h.errors).toEqual([notice]);
  });

  it('deletes an empty folder', async () => {
    const h = workspaceHarness((host) => host.folder(`${W}/Empty`));
    await h.commands.execute('file:delete-folder', { dirPath: `${W}/Empty` });
    expect(await h.files.existsFile(`${W}/Empty`)).toBe(false);
  });
});

describe('document commands', () => {
  it('moves documents under free names and keeps the lists in step', async () => {
    const h = workspaceHarness((host) =>
      host.file(`${W}/Drafts/A.velmo`, '{"a":1}').file(`${W}/Docs/A.velmo`, '{"b":2}'),
    );
    h.favorites.getState().addToFavorites(`${W}/Drafts/A.velmo`);
    await h.commands.execute('file:move', { filePaths: [`${W}/Drafts/A.velmo`], newPath: `${W}/Docs` });
    expect(await h.files.readFile(`${W}/Docs/A.velmo`)).toBe('{"b":2}');
    expect(await h.files.readFile(`${W}/Docs/A (1).velmo`)).toBe('{"a":1}');
    expect(h.favorites.getState().files).toEqual([`${W}/Docs/A (1).velmo`]);
  });

  it.each([
    ['a file outside the workspace', ['/home/u/.ssh/id_ed25519'], `${W}/Docs`],
    ['into a folder outside the workspace', [`${W}/Drafts/A.velmo`], '/home/u'],
    ['a file that is not a document', [`${W}/Drafts/notes.txt`], `${W}/Docs`],
  ])('moves nothing for %s', async (_, filePaths, newPath) => {
    const h = workspaceHarness((host) =>
      host
        .file(`${W}/Drafts/A.velmo`)
        .file(`${W}/Drafts/notes.txt`)
        .folder(`${W}/Docs`)
        .file('/home/u/.ssh/id_ed25519', 'key'),
    );
    const before = h.host.tree('/');
    await expect(h.commands.execute('file:move', { filePaths, newPath })).rejects.toThrow('Refused');
    expect(h.host.tree('/')).toEqual(before);
  });

  it('renames a document in place through the name check, and duplicates it', async () => {
    const h = workspaceHarness((host) => host.file(`${W}/Drafts/Plan.velmo`, '{"x":1}'));
    await expect(
      h.commands.execute('file:rename', { filePath: `${W}/Drafts/Plan.velmo`, newName: '../Plan' }),
    ).rejects.toThrow();
    await h.commands.execute('file:rename', { filePath: `${W}/Drafts/Plan.velmo`, newName: 'Road map' });
    const copy = await h.commands.execute('file:duplicate', { filePath: `${W}/Drafts/Road map.velmo` });
    expect(copy).toBe(`${W}/Drafts/Copy of Road map.velmo`);
    expect(await h.files.readFile(`${W}/Drafts/Copy of Road map.velmo`)).toBe('{"x":1}');
    expect(h.host.tree(`${W}/Drafts`)).toEqual([
      `${W}/Drafts/Copy of Road map.velmo`,
      `${W}/Drafts/Road map.velmo`,
    ]);
  });

  it('trashes documents under free names and deletes only documents', async () => {
    const h = workspaceHarness((host) =>
      host.file(`${W}/a/A.velmo`).file(`${W}/b/A.velmo`).file(`${W}/b/keep.txt`),
    );
    await h.commands.execute('file:move-to-trash', { filePaths: [`${W}/a/A.velmo`, `${W}/b/A.velmo`] });
    expect(h.host.tree(`${W}/.trash`)).toEqual([`${W}/.trash/A (1).velmo`, `${W}/.trash/A.velmo`]);
    await expect(h.commands.execute('file:delete', { filePaths: [`${W}/b/keep.txt`] })).rejects.toThrow();
    await h.commands.execute('file:delete', { filePaths: [`${W}/.trash/A.velmo`] });
    expect(h.host.tree(`${W}/.trash`)).toEqual([`${W}/.trash/A (1).velmo`]);
    expect(await h.files.existsFile(`${W}/b/keep.txt`)).toBe(true);
  });

  it('stars and unstars documents', async () => {
    const h = workspaceHarness();
    await h.commands.execute('file:add-to-favorites', { filePath: `${W}/x.velmo` });
    await h.commands.execute('file:add-to-favorites', { filePath: `${W}/y.velmo` });
    await h.commands.execute('file:remove-from-favorites', { filePath: `${W}/x.velmo` });
    expect(h.favorites.getState().files).toEqual([`${W}/y.velmo`]);
  });
});
