/* A small host: runs "job.ctl" in the current directory and tells how the particles ended. */
#include <moravel.h>
#include <stdio.h>
#include <string.h>

/* The host sizes the arrays, so it has to know the lattice of job.ctl:
 * trunc((xmx - xmn) / space) + 1 columns, and rows likewise. */
enum { COLUMNS = 20, ROWS = 14, PARTICLES = COLUMNS * ROWS };

/* Enough for any path: periods * (2 + NSTEPMAX / NOUT) points. */
enum { POINTS = 2 * (2 + 2000 / 10) };

static int32_t capture[ROWS][COLUMNS];
static int32_t point_count[PARTICLES];
static double x[PARTICLES][POINTS], y[PARTICLES][POINTS], t[PARTICLES][POINTS];

static const struct {
  int32_t code; /* in the capture grid; a well's is 10 plus its number */
  char symbol;
  const char* meaning;
} endings[] = {
    {11, '1', "captured by well 1"},
    {12, '2', "captured by well 2"},
    {3, '~', "reached the river"},
    {4, '.', "still moving when the last period ended"},
};
enum { ENDINGS = sizeof endings / sizeof endings[0] };

static void run_job(void) {
  /* The control file's name is padded with blanks. The path file's name comes with its length. */
  char control_name[MORAVEL_TEXT_LENGTH];
  memset(control_name, ' ', sizeof control_name);
  memcpy(control_name, "job.ctl", strlen("job.ctl"));
  const char* path_name = "result.pathln";
  const int32_t path_name_length = (int32_t)strlen(path_name);

  const int32_t store_paths = 1, skip_heads = 0, nptp = POINTS - 1;
  int32_t columns = COLUMNS, rows = ROWS;
  int32_t particles_begun = 0; /* another thread could watch this one, */
  int32_t run_status = 0;      /* and set this one to cut the job short */

  /* On bad input this does not return: it writes a message and ends the process. */
  moravel2(&store_paths, &particles_begun, &run_status, &columns, &rows, &capture[0][0],
           control_name, &skip_heads, point_count, &x[0][0], &y[0][0], &t[0][0], NULL, &nptp,
           path_name, &path_name_length);
  printf("Tracked %d particles (run status %d).\n\n", (int)particles_begun, (int)run_status);
}

static void print_map(void) {
  int counts[ENDINGS] = {0};
  printf("Where the water at each lattice node goes (north is up):\n");
  for (int row = ROWS - 1; row >= 0; --row) {
    printf(" ");
    for (int column = 0; column < COLUMNS; ++column) {
      char symbol = '?';
      for (int n = 0; n < ENDINGS; ++n) {
        if (capture[row][column] != endings[n].code) continue;
        symbol = endings[n].symbol;
        ++counts[n];
      }
      printf(" %c", symbol);
    }
    printf("\n");
  }
  printf("\n");
  for (int n = 0; n < ENDINGS; ++n) {
    printf("  %c %4d %s\n", endings[n].symbol, counts[n], endings[n].meaning);
  }
}

static void print_path(int row, int column) {
  const int p = row * COLUMNS + column;
  const int last = point_count[p] - 1;
  printf("\nParticle %d went from (%.0f, %.0f) to (%.0f, %.0f) in %.0f days.\n", p + 1, x[p][0],
         y[p][0], x[p][last], y[p][last], t[p][last]);
}

int main(void) {
  run_job();
  print_map();
  print_path(9, 0);
  printf("The files: result.pathln (paths), result_CPT.out (end points), capture.asc (the map).\n");
  return 0;
}
