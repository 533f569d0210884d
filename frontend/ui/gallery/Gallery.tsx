import { useEffect, useState, type ComponentType } from 'react';
import {
  Breadcrumb,
  BreadcrumbItem,
  BreadcrumbList,
  BreadcrumbPage,
  BreadcrumbSeparator,
} from '../kit/Breadcrumb';
import { Button } from '../kit/Button';
import { Separator } from '../kit/Separator';
import { Toaster } from '../kit/Toaster';
import {
  AppLogo,
  FolderIcon,
  ImageIcon,
  MoonIcon,
  SquareIcon,
  SunIcon,
  TextIcon,
  PointerIcon,
  ClockIcon,
  HeartIcon,
  PanelLeftIcon,
} from '../icons';
import {
  Sidebar,
  SidebarContent,
  SidebarFooter,
  SidebarGroup,
  SidebarGroupAction,
  SidebarGroupContent,
  SidebarGroupLabel,
  SidebarHeader,
  SidebarInset,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
  SidebarProvider,
  SidebarTrigger,
  useSidebar,
} from '../sidebar';
import { ButtonsPage } from './ButtonsPage';
import { ColorsPage } from './ColorsPage';
import { IconsPage } from './IconsPage';
import { InputsPage } from './InputsPage';
import { InspectorPage } from './InspectorPage';
import { MenusPage } from './MenusPage';
import { OverlaysPage } from './OverlaysPage';

const PAGES = [
  { id: 'buttons', title: 'Buttons and toggles', icon: PointerIcon },
  { id: 'inputs', title: 'Inputs', icon: TextIcon },
  { id: 'overlays', title: 'Overlays', icon: SquareIcon },
  { id: 'menus', title: 'Menus', icon: FolderIcon },
  { id: 'icons', title: 'Icons', icon: ImageIcon },
  { id: 'colors', title: 'Colours', icon: HeartIcon },
  { id: 'inspector', title: 'Style inspector', icon: PanelLeftIcon },
] as const satisfies readonly { id: string; title: string; icon: ComponentType }[];

type PageId = (typeof PAGES)[number]['id'];

function pageFromHash(): PageId {
  const id = window.location.hash.slice(1);
  return PAGES.find((page) => page.id === id)?.id ?? 'buttons';
}

function useDarkMode(): [boolean, () => void] {
  const [dark, setDark] = useState(() => document.documentElement.classList.contains('dark'));
  useEffect(() => {
    // The shots toggle the class from outside; follow it.
    const observer = new MutationObserver(() => setDark(document.documentElement.classList.contains('dark')));
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ['class'] });
    return () => observer.disconnect();
  }, []);
  return [dark, () => document.documentElement.classList.toggle('dark')];
}

function SidebarStateReadout() {
  const { state, isMobile, openMobile } = useSidebar();
  return (
    <span
      id="sidebar-state"
      className="text-xs text-muted-foreground"
      data-state={state}
      data-mobile={isMobile}
      data-open-mobile={openMobile}
    >
      {isMobile ? `sheet ${openMobile ? 'open' : 'closed'}` : state}
    </span>
  );
}

export function Gallery() {
  const [page, setPage] = useState<PageId>(pageFromHash);
  const [dark, toggleDark] = useDarkMode();
  useEffect(() => {
    const onHash = () => setPage(pageFromHash());
    window.addEventListener('hashchange', onHash);
    return () => window.removeEventListener('hashchange', onHash);
  }, []);
  const current = PAGES.find((p) => p.id === page) ?? PAGES[0];

  return (
    <SidebarProvider>
      <Sidebar>
        <SidebarHeader>
          <div className="flex items-center gap-2 px-2 py-1 text-sm font-semibold">
            <AppLogo size={20} /> Velmo kit
          </div>
        </SidebarHeader>
        <SidebarContent>
          <SidebarGroup>
            <SidebarGroupLabel>Sections</SidebarGroupLabel>
            <SidebarGroupAction aria-label="Collapse sections" title="Collapse sections">
              <PanelLeftIcon />
            </SidebarGroupAction>
            <SidebarGroupContent>
              <SidebarMenu>
                {PAGES.map(({ id, title, icon: Icon }) => (
                  <SidebarMenuItem key={id}>
                    <SidebarMenuButton isActive={id === page} tooltip={title} render={<a href={`#${id}`} />}>
                      <Icon />
                      <span>{title}</span>
                    </SidebarMenuButton>
                  </SidebarMenuItem>
                ))}
              </SidebarMenu>
            </SidebarGroupContent>
          </SidebarGroup>
          <SidebarGroup>
            <SidebarGroupLabel>Sizes</SidebarGroupLabel>
            <SidebarMenu>
              {(['sm', 'default', 'lg'] as const).map((size) => (
                <SidebarMenuItem key={size}>
                  <SidebarMenuButton size={size}>
                    <ClockIcon />
                    <span>Menu button, size {size}</span>
                  </SidebarMenuButton>
                </SidebarMenuItem>
              ))}
              <SidebarMenuItem>
                <SidebarMenuButton disabled>
                  <ClockIcon />
                  <span>Disabled</span>
                </SidebarMenuButton>
              </SidebarMenuItem>
            </SidebarMenu>
          </SidebarGroup>
        </SidebarContent>
        <SidebarFooter>
          <span className="px-2 text-xs text-muted-foreground">Ctrl+B toggles the sidebar</span>
        </SidebarFooter>
      </Sidebar>
      <SidebarInset className="h-svh min-w-0">
        <header className="flex h-12 shrink-0 items-center gap-2 border-b px-3">
          <SidebarTrigger />
          <Separator orientation="vertical" className="mx-1 h-6" />
          <Breadcrumb aria-label="Gallery breadcrumb">
            <BreadcrumbList>
              <BreadcrumbItem>Gallery</BreadcrumbItem>
              <BreadcrumbSeparator />
              <BreadcrumbItem>
                <BreadcrumbPage>{current.title}</BreadcrumbPage>
              </BreadcrumbItem>
            </BreadcrumbList>
          </Breadcrumb>
          <div className="ml-auto flex items-center gap-2">
            <SidebarStateReadout />
            <input
              aria-label="Scratch field"
              placeholder="Ctrl+B here is bold"
              className="h-7 w-44 rounded-md border px-2 text-xs"
            />
            <Button
              variant="ghost"
              size="icon"
              title="Toggle Dark Mode"
              aria-label="Toggle Dark Mode"
              onClick={toggleDark}
            >
              {dark ? <MoonIcon /> : <SunIcon />}
            </Button>
          </div>
        </header>
        <h1 className="sr-only">Velmo interface gallery</h1>
        <div
          id="gallery-page"
          data-page={page}
          role="region"
          aria-label={current.title}
          tabIndex={0}
          className="flex min-h-0 flex-1 flex-col gap-8 overflow-auto p-6 outline-none"
        >
          {page === 'buttons' && <ButtonsPage />}
          {page === 'inputs' && <InputsPage />}
          {page === 'overlays' && <OverlaysPage />}
          {page === 'menus' && <MenusPage />}
          {page === 'icons' && <IconsPage />}
          {page === 'colors' && <ColorsPage darkMode={dark} />}
          {page === 'inspector' && <InspectorPage darkMode={dark} />}
        </div>
      </SidebarInset>
      <Toaster position="top-center" />
    </SidebarProvider>
  );
}
