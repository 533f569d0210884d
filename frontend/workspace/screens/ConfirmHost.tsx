// Yes/no questions asked inside the window (deleting and renaming folders, deleting documents for
// good): one question at a time, answered by its buttons, Escape or closing counting as no.
import { useSyncExternalStore } from 'react';
import { Button } from '../../ui/kit/Button';
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from '../../ui/kit/Dialog';

interface Question {
  message: string;
  title: string;
  answer: (yes: boolean) => void;
}

export interface ConfirmController {
  confirm: (message: string, title: string) => Promise<boolean>;
  Host: () => React.JSX.Element;
}

export function createConfirmController(): ConfirmController {
  let current: Question | null = null;
  const listeners = new Set<() => void>();
  const changed = () => listeners.forEach((listener) => listener());
  const subscribe = (listener: () => void) => {
    listeners.add(listener);
    return () => listeners.delete(listener);
  };

  const settle = (yes: boolean) => {
    const question = current;
    current = null;
    changed();
    question?.answer(yes);
  };

  const confirm = (message: string, title: string) =>
    new Promise<boolean>((resolve) => {
      // A newer question replaces one left open; the old one counts as declined.
      current?.answer(false);
      current = { message, title, answer: resolve };
      changed();
    });

  function Host() {
    const question = useSyncExternalStore(subscribe, () => current);
    return (
      <Dialog open={question !== null} onOpenChange={(open) => !open && settle(false)}>
        <DialogContent showCloseButton={false} className="sm:max-w-md" data-testid="confirm-dialog">
          <DialogHeader>
            <DialogTitle>{question?.title}</DialogTitle>
            <DialogDescription>{question?.message}</DialogDescription>
          </DialogHeader>
          <DialogFooter>
            <Button variant="outline" data-answer="no" onClick={() => settle(false)}>
              Cancel
            </Button>
            <Button variant="destructive" data-answer="yes" onClick={() => settle(true)}>
              {question?.title.split(' ')[0] ?? 'OK'}
            </Button>
          </DialogFooter>
        </DialogContent>
      </Dialog>
    );
  }

  return { confirm, Host };
}
