import { useStore } from 'zustand';
import { AppLogo } from '../../ui/icons';
import { Dialog, DialogContent, DialogTitle } from '../../ui/kit/Dialog';
import { PRODUCT_SITE_URL } from '../constants';
import { useDialogActions } from './dialogActions';
import { useAboutDialogStore } from './dialogStores';
import { productInfo } from './productInfo';

export function AboutDialog() {
  const open = useStore(useAboutDialogStore, (s) => s.open);
  const actions = useDialogActions();
  return (
    <Dialog open={open} onOpenChange={(next) => useAboutDialogStore.getState().show(next)}>
      <DialogContent className="h-52 w-full md:w-64" data-dialog="about">
        <DialogTitle className="sr-only">About</DialogTitle>
        <div className="flex flex-col items-center justify-center gap-1 text-center">
          <AppLogo size={48} />
          <div className="text-sm font-medium">{productInfo.productName}</div>
          <a
            href={PRODUCT_SITE_URL}
            className="text-sm text-blue-600 hover:underline dark:text-blue-400"
            onClick={(event) => {
              event.preventDefault();
              actions
                .openExternalLink(PRODUCT_SITE_URL)
                .catch((error: unknown) => console.error('Failed to open the link', error));
            }}
          >
            {PRODUCT_SITE_URL}
          </a>
          <div className="mt-2 text-xs text-muted-foreground">Version {productInfo.version}</div>
          <div className="text-xs text-muted-foreground">Sketch, connect and arrange your ideas.</div>
        </div>
      </DialogContent>
    </Dialog>
  );
}
