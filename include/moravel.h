/* Moravel: particle tracking through two-dimensional groundwater flow.
 *
 * Both routines use the C calling convention and take every argument by address. The host owns all
 * memory, and the library keeps no pointer after a call. Texts are padded with blanks, not ended by
 * a zero. Make one call at a time: the library is not reentrant. Both routines work in the default
 * floating-point environment, and give the host its own back.
 *
 * A failure ends the host process, after a message on the console, with exit status 1 (the input
 * was refused) or 2 (a malformed file, a failed write, no memory). A return means that the job ran,
 * unless RUNSTATUS asked it to stop.
 */
#ifndef MORAVEL_H
#define MORAVEL_H

#include <stdint.h>

#if defined(_WIN32)
#define MORAVEL_CALL __cdecl
#else
#define MORAVEL_CALL
#endif

#ifndef MORAVEL_API
#define MORAVEL_API
#endif

/* The length of CTLNAME, ASC_MSG and ASC_FNAME. */
#define MORAVEL_TEXT_LENGTH 200

#ifdef __cplusplus
extern "C" {
#endif

/* Runs the job that a control file describes. Relative names start from the current directory.
 * On Windows, file names are in the system's ANSI code page.
 * NPART is the number of listed points, or of lattice nodes, the empty ones included.
 *
 * STOREPATH    in      Odd: store path points, in the arrays and in the path-point file. Even: the
 *                      four path arrays are not touched, and may be null.
 * PCOUNT       out     The particles begun so far. Another thread may watch it.
 * RUNSTATUS    in/out  Pass 0; it is 3 after a whole job. Another thread may write any other value
 *                      to cut the job short, and that value stays. A 3 left from the last job is
 *                      such a request too: the call empties the output files, zeroes "capture.asc",
 *                      tracks nothing and returns with 3, just as a finished job does.
 * NCOLX, NROWX in/out  The size of CAPGRID. A lattice, which must not have more nodes than that,
 *                      replaces them with its own counts.
 * CAPGRID      out     NCOLX * NROWX integers, set to 0. A lattice puts the capture code of
 *                      particle p at [p - 1].
 * CTLNAME      in      The control file's name, MORAVEL_TEXT_LENGTH characters.
 * HEADSWITCH   in      1: leave the head grids unread, and every head 0. Otherwise read them.
 * NPATH        out     NPART integers: the points stored for each particle. The entry of a particle
 *                      that is not tracked is left as it was.
 * XPATH, YPATH, TPATH
 *              out     NPART * (NPTP + 1) doubles each: point n of particle p is at
 *                      [(p - 1) * (NPTP + 1) + n - 1]. Further points go to the file only.
 * SPAREARG     -       Not read.
 * NPTP         in      One less than the points that the arrays hold for each particle.
 * PATHNAME     in      The path-point file's name, which ends at a zero if there is one. Do not pad
 *                      it with blanks. The end-point file gets the same name with "_CPT.out" in
 *                      place of the last seven characters.
 * PATHNAMELEN  in      The characters in PATHNAME.
 */
MORAVEL_API void MORAVEL_CALL moravel2(const int32_t* STOREPATH, int32_t* PCOUNT,
                                       int32_t* RUNSTATUS, int32_t* NCOLX, int32_t* NROWX,
                                       int32_t* CAPGRID, const char* CTLNAME,
                                       const int32_t* HEADSWITCH, int32_t* NPATH, double* XPATH,
                                       double* YPATH, double* TPATH, const void* SPAREARG,
                                       const int32_t* NPTP, const char* PATHNAME,
                                       const int32_t* PATHNAMELEN);

/* Writes one slice of a three-dimensional array as a keyed ASCII grid, replacing the file.
 *
 * ASC_NODATA            in   The no-data value for the header.
 * ASC_NCOLS, ASC_NROWS  in   The grid's size.
 * ASC_N1                in   The number of slices.
 * ASC_ARRAY             in   ASC_N1 * ASC_NROWS * ASC_NCOLS doubles. Counting from 0, slice k has
 *                            row r of column c at [k + ASC_N1 * (r + ASC_NROWS * c)]. The first row
 *                            has the lowest y.
 * ASC_XLL, ASC_YLL      in   The centre of the lower-left cell.
 * ASC_DX, ASC_DY        in   The spacing of the columns and of the rows.
 * ASC_SLICE             in   The slice to write, 1 to ASC_N1.
 * ASC_MSG               out  MORAVEL_TEXT_LENGTH characters. Untouched on success; it says so when
 *                            the file cannot be opened, or ASC_SLICE or ASC_NCOLS is out of range.
 * ASC_FNAME             in   The file's name, MORAVEL_TEXT_LENGTH characters.
 */
MORAVEL_API void MORAVEL_CALL UTL_writeASCIIASC(const double* ASC_NODATA, const int32_t* ASC_NCOLS,
                                                const int32_t* ASC_NROWS, const int32_t* ASC_N1,
                                                const double* ASC_ARRAY, const double* ASC_XLL,
                                                const double* ASC_YLL, const double* ASC_DX,
                                                const double* ASC_DY, const int32_t* ASC_SLICE,
                                                char* ASC_MSG, const char* ASC_FNAME);

#ifdef __cplusplus
}
#endif

#endif
