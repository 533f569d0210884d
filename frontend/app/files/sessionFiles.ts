// The save session's files over the workspace service and the host.
import { dirname } from '../../workspace/files/posixPath';
import type { WorkspaceFiles } from '../../workspace/files/workspaceFiles';
import type { WorkspaceHost } from '../../workspace/files/workspaceHost';
import type { SessionFiles } from './saveSession';

export function sessionFiles(files: WorkspaceFiles, host: Pick<WorkspaceHost, 'stat'>): SessionFiles {
  return {
    stat: (path) => host.stat(path),
    entry: async (path) => ({ ...(await files.getFileEntry(path)) }),
    readFile: (path) => files.readBytes(path),
    writeFile: (path, bytes) => files.writeFile(path, bytes),
    createDocument: (folder, bytes, name) => files.createDocument(folder, bytes, name),
    dirname,
    separator: () => files.getSeparator(),
  };
}
