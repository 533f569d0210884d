import { toast } from 'sonner';

export type NoticeOptions = {
  /** A second line under the title. */
  readonly description?: string;
  /** Milliseconds on screen; the toast library's default when not given. */
  readonly duration?: number;
};

// Texts are passed as strings, so names and error texts from outside are shown as text, never HTML.
function options(given: NoticeOptions | undefined) {
  return given === undefined ? undefined : { description: given.description, duration: given.duration };
}

/** Short notices for the user. The only door to the toast library. */
export const notify = {
  message: (text: string, given?: NoticeOptions) => toast(text, options(given)),
  success: (text: string, given?: NoticeOptions) => toast.success(text, options(given)),
  info: (text: string, given?: NoticeOptions) => toast.info(text, options(given)),
  warning: (text: string, given?: NoticeOptions) => toast.warning(text, options(given)),
  error: (text: string, given?: NoticeOptions) => toast.error(text, options(given)),
  dismiss: (id?: string | number) => toast.dismiss(id),
};
