// A CD-ROM drive for the end-to-end tests, preloaded into Wine's processes: Wine's own CD code runs
// the Linux CD-ROM ioctls on the drive's device, and this answers them from a .cue/.bin disc image
// for one stand-in file (CD_IMAGE_DEVICE). The sheet CD_IMAGE_CUE names is read on every request,
// so replacing or removing it changes or takes out the disc at once. Every other ioctl, and every
// other file's, goes to the C library. Never shipped.
//
// The sheet: one FILE "name" BINARY (relative to the sheet), TRACK nn AUDIO or MODE1/2352, INDEX 01
// mm:ss:ff; and, for faults a real disc shows, "REM UNREADABLE-SECTOR n" (that sector fails to read)
// and "REM READ-DELAY-MS n" (each read takes that long, as a drive spinning slowly).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/cdrom.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

enum { kMaxTracks = 99, kRawSector = 2352, kLeadIn = 150, kMaxUnreadable = 16 };

struct track {
  int number;
  int data;
  long first;  // logical sector of INDEX 01
};

struct disc {
  char bin[PATH_MAX];
  struct track tracks[kMaxTracks];
  int count;
  long sectors;  // the image's length: where the lead-out starts
  long unreadable[kMaxUnreadable];
  int unreadableCount;
  long readDelayMs;
};

typedef int (*ioctl_fn)(int, unsigned long, void*);

static ioctl_fn next_ioctl(const char* name) { return (ioctl_fn)dlsym(RTLD_NEXT, name); }

static int is_drive(int fd) {
  const char* device = getenv("CD_IMAGE_DEVICE");
  struct stat drive, open;
  if (device == NULL || stat(device, &drive) != 0 || fstat(fd, &open) != 0) return 0;
  return drive.st_dev == open.st_dev && drive.st_ino == open.st_ino;
}

static int parse_msf(const char* text, long* sector) {
  int m, s, f;
  if (sscanf(text, "%d:%d:%d", &m, &s, &f) != 3 || m < 0 || s < 0 || s > 59 || f < 0 || f > 74) return 0;
  *sector = ((long)m * 60 + s) * 75 + f;
  return 1;
}

static int parse_line(struct disc* disc, const char* line, const char* folder) {
  char word[32], rest[PATH_MAX];
  long n;
  if (sscanf(line, " FILE \"%[^\"]\" BINARY", rest) == 1) {
    return snprintf(disc->bin, sizeof disc->bin, "%s/%s", folder, rest) < (int)sizeof disc->bin;
  }
  if (sscanf(line, " TRACK %ld %31s", &n, word) == 2) {
    if (disc->count == kMaxTracks || n != disc->count + 1) return 0;
    disc->tracks[disc->count].number = (int)n;
    disc->tracks[disc->count].data = strcmp(word, "AUDIO") != 0;
    disc->tracks[disc->count].first = -1;
    ++disc->count;
    return strcmp(word, "AUDIO") == 0 || strcmp(word, "MODE1/2352") == 0;
  }
  if (sscanf(line, " INDEX %ld %31s", &n, word) == 2) {
    if (n != 1) return 1;
    return disc->count > 0 && parse_msf(word, &disc->tracks[disc->count - 1].first);
  }
  if (sscanf(line, " REM UNREADABLE-SECTOR %ld", &n) == 1) {
    if (disc->unreadableCount == kMaxUnreadable) return 0;
    disc->unreadable[disc->unreadableCount++] = n;
    return 1;
  }
  if (sscanf(line, " REM READ-DELAY-MS %ld", &n) == 1) {
    disc->readDelayMs = n;
    return 1;
  }
  return 1;
}

// 0 when a disc is in the drive; ENOMEDIUM when there is none (no sheet, or no image beside it).
static int read_disc(struct disc* disc) {
  memset(disc, 0, sizeof *disc);
  const char* cue = getenv("CD_IMAGE_CUE");
  if (cue == NULL) return ENOMEDIUM;
  // The sheet may be a link to the image's own: its file names are relative to where it really is.
  char folder[PATH_MAX];
  if (realpath(cue, folder) == NULL) return ENOMEDIUM;
  FILE* sheet = fopen(folder, "r");
  if (sheet == NULL) return ENOMEDIUM;
  *strrchr(folder, '/') = '\0';
  char line[PATH_MAX + 64];
  int good = 1;
  while (good && fgets(line, sizeof line, sheet) != NULL) good = parse_line(disc, line, folder);
  fclose(sheet);
  struct stat image;
  if (disc->bin[0] == '\0' || stat(disc->bin, &image) != 0) return ENOMEDIUM;
  disc->sectors = (long)(image.st_size / kRawSector);
  if (!good || disc->count == 0 || disc->tracks[0].first != 0) return EIO;
  for (int i = 0; i < disc->count; ++i) {
    const long end = i + 1 < disc->count ? disc->tracks[i + 1].first : disc->sectors;
    if (disc->tracks[i].first < 0 || end <= disc->tracks[i].first) return EIO;
  }
  return 0;
}

static void put_address(union cdrom_addr* address, unsigned char format, long sector) {
  if (format == CDROM_LBA) {
    address->lba = (int)sector;
    return;
  }
  const long frames = sector + kLeadIn;
  address->msf.minute = (unsigned char)(frames / (60 * 75));
  address->msf.second = (unsigned char)(frames / 75 % 60);
  address->msf.frame = (unsigned char)(frames % 75);
}

static int toc_entry(const struct disc* disc, struct cdrom_tocentry* entry) {
  long first;
  int data;
  if (entry->cdte_track == CDROM_LEADOUT) {
    first = disc->sectors;
    data = disc->tracks[disc->count - 1].data;
  } else if (entry->cdte_track >= 1 && entry->cdte_track <= disc->count) {
    first = disc->tracks[entry->cdte_track - 1].first;
    data = disc->tracks[entry->cdte_track - 1].data;
  } else {
    return EINVAL;
  }
  entry->cdte_adr = 1;
  entry->cdte_ctrl = data ? CDROM_DATA_TRACK : 0;
  entry->cdte_datamode = 0;
  put_address(&entry->cdte_addr, entry->cdte_format, first);
  return 0;
}

static int read_audio(const struct disc* disc, struct cdrom_read_audio* request) {
  long lba = request->addr.lba;
  if (request->addr_format == CDROM_MSF)
    lba = ((long)request->addr.msf.minute * 60 + request->addr.msf.second) * 75 + request->addr.msf.frame - kLeadIn;
  else if (request->addr_format != CDROM_LBA)
    return EINVAL;
  // Linux's own limit on one audio read.
  if (lba < 0 || request->nframes <= 0 || request->nframes > CD_FRAMES) return EINVAL;
  if (lba + request->nframes > disc->sectors) return EIO;
  if (disc->readDelayMs > 0) {
    const struct timespec delay = {disc->readDelayMs / 1000, disc->readDelayMs % 1000 * 1000000};
    nanosleep(&delay, NULL);
  }
  for (int i = 0; i < disc->unreadableCount; ++i)
    if (disc->unreadable[i] >= lba && disc->unreadable[i] < lba + request->nframes) return EIO;
  const int image = open(disc->bin, O_RDONLY | O_CLOEXEC);
  if (image < 0) return ENOMEDIUM;
  const size_t bytes = (size_t)request->nframes * kRawSector;
  const ssize_t got = pread(image, request->buf, bytes, (off_t)lba * kRawSector);
  close(image);
  return got == (ssize_t)bytes ? 0 : EIO;
}

static int disc_status(const struct disc* disc) {
  int audio = 0, data = 0;
  for (int i = 0; i < disc->count; ++i) disc->tracks[i].data ? ++data : ++audio;
  return audio && data ? CDS_MIXED : data ? CDS_DATA_1 : CDS_AUDIO;
}

// The drive's answer: a result, or -1 with errno set.
static int answer(unsigned long request, void* argument) {
  struct disc disc;
  const int state = read_disc(&disc);
  int error = state;
  switch (request) {
    case CDROM_DRIVE_STATUS:
      return state == ENOMEDIUM ? CDS_NO_DISC : CDS_DISC_OK;
    case CDROM_DISC_STATUS:
      if (state == ENOMEDIUM) return CDS_NO_DISC;
      if (state == 0) return disc_status(&disc);
      break;
    case CDROMREADTOCHDR:
      if (state == 0) {
        struct cdrom_tochdr* header = argument;
        header->cdth_trk0 = 1;
        header->cdth_trk1 = (unsigned char)disc.count;
      }
      break;
    case CDROMREADTOCENTRY:
      if (state == 0) error = toc_entry(&disc, argument);
      break;
    case CDROMREADAUDIO:
      if (state == 0) error = read_audio(&disc, argument);
      break;
    default:
      // Whatever this drive does not do, a plain file would not do either.
      error = ENOTTY;
  }
  if (error == 0) return 0;
  errno = error;
  return -1;
}

static int drive_or_next(const char* name, int fd, unsigned long request, void* argument) {
  if ((request & 0xff00) == 0x5300 && is_drive(fd)) return answer(request, argument);
  const ioctl_fn next = next_ioctl(name);
  if (next == NULL) {
    errno = ENOSYS;
    return -1;
  }
  return next(fd, request, argument);
}

int ioctl(int fd, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  return drive_or_next("ioctl", fd, request, argument);
}

#ifdef __i386__
// The 32-bit C library's name for ioctl in programs built with a 64-bit time_t, as Wine's i386 half is.
int __ioctl_time64(int fd, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  return drive_or_next("__ioctl_time64", fd, request, argument);
}
#endif
