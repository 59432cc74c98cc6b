// The floor of the start-up benchmark: the least a program can do to put a
// BMP file on the screen with SDL. It opens a window over the whole screen,
// loads the picture with SDL_LoadBMP, blits it centred, and waits until it
// is told to quit.
//
//   sdl_viewer PICTURE.BMP
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sdl_viewer PICTURE.BMP\n");
        return 2;
    }
    // Straight to the X server, as the saver draws: no OpenGL under the
    // window's surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_viewer: %s\n", SDL_GetError());
        return 2;
    }
    SDL_DisplayMode mode;
    SDL_GetDesktopDisplayMode(0, &mode);
    SDL_Window* window = SDL_CreateWindow("sdl_viewer", 0, 0, mode.w, mode.h, SDL_WINDOW_BORDERLESS);
    SDL_Surface* picture = SDL_LoadBMP(argv[1]);
    if (!window || !picture) {
        std::fprintf(stderr, "sdl_viewer: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Rect place{(mode.w - picture->w) / 2, (mode.h - picture->h) / 2, picture->w, picture->h};
    SDL_BlitSurface(picture, nullptr, screen, &place);
    SDL_UpdateWindowSurface(window);

    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(window);
    }
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
